// Where the grid overlay stands among the editor's members: G swaps it, a rebuild
// of the map layer puts it below again, painting keeps both objects in place.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/editor_fixtures.h"

namespace {

using test_support::EditorWithTiles;

struct GridOrder : testing::Test {
    EditorWithTiles t;

    long slot_of(const engine::Basic* object) {
        auto it = std::find(t.e().members.begin(), t.e().members.end(), object);
        return it == t.e().members.end() ? -1 : it - t.e().members.begin();
    }
    bool grid_below() { return slot_of(t.e().grid.get()) < slot_of(t.e().tilemap.get()); }
    // The top-left pixel of painted cell (0, 0): the tile alone when the grid is
    // below, the grid's line blended over it when the grid is above.
    bool grid_line_shows_over_cell_0_0() {
        t.e().tilemap_array[0][0] = 1;
        t.e().update_tilemap();
        t.h.draw();
        const int left = 480 - t.e().tilemap_width * 8, top = 360 - t.e().tilemap_height * 8;
        return t.h.pixel(left, top) != test_support::tile_colour(1);
    }
};

TEST_F(GridOrder, GTwiceIsAsAtStart) {
    const std::vector<engine::Basic*> start = t.e().members;
    t.h.tap_key('G');
    EXPECT_FALSE(grid_below());
    EXPECT_TRUE(grid_line_shows_over_cell_0_0());
    t.h.tap_key('G');
    EXPECT_TRUE(grid_below());
    EXPECT_EQ(t.e().grid_pos, -1);
    EXPECT_FALSE(grid_line_shows_over_cell_0_0());
    // The plain removal moves the grid to the front of the members.
    EXPECT_EQ(t.e().members.front(), t.e().grid.get());
    EXPECT_EQ(t.e().members.size(), start.size());
}

TEST_F(GridOrder, ARebuildPutsTheGridBelowAndKeepsGridPos) {
    t.e().tilemap_array[0][3] = 2;  // W adds a row: the layer and the grid are made anew
    t.e().update_tilemap();
    t.h.tap_key('G');
    ASSERT_FALSE(grid_below());
    const engine::Tilemap* old_grid = t.e().grid.get();
    t.h.tap_key('W');
    ASSERT_EQ(t.e().tilemap_height, 10);
    EXPECT_NE(t.e().grid.get(), old_grid);
    EXPECT_TRUE(grid_below());
    EXPECT_EQ(t.e().grid_pos, 1);
    EXPECT_FALSE(grid_line_shows_over_cell_0_0());
    t.h.tap_key('G');  // to the front of the members: still below
    EXPECT_TRUE(grid_below());
    EXPECT_EQ(t.e().members.front(), t.e().grid.get());
    EXPECT_FALSE(grid_line_shows_over_cell_0_0());
    t.h.tap_key('G');
    EXPECT_FALSE(grid_below());
    EXPECT_TRUE(grid_line_shows_over_cell_0_0());
}

TEST_F(GridOrder, ARebuildTakesTheFreedSlotsWithoutGrowingTheMembers) {
    const std::vector<engine::Basic*> start = t.e().members;
    t.h.tap_key('Q');  // trims to 1 x 1: a new layer and grid in the old slots
    EXPECT_EQ(t.e().members.size(), start.size());
    EXPECT_EQ(slot_of(t.e().grid.get()), 0);
    EXPECT_EQ(slot_of(t.e().tilemap.get()), 1);
    EXPECT_EQ(std::count(t.e().members.begin(), t.e().members.end(), nullptr), 0);
}

TEST_F(GridOrder, PaintingKeepsTheSameObjectsInTheirSlots) {
    t.h.tap_key('G');
    const std::vector<engine::Basic*> members = t.e().members;
    const engine::Tilemap* grid = t.e().grid.get();
    const editor::Tilemap* layer = t.e().tilemap.get();
    t.e().current_tiles = {{1, 2}, {3, 4}};
    const test_support::ScreenPoint p = test_support::cell_centre(t.e(), 5, 5);
    t.h.click(p.x, p.y);
    EXPECT_EQ(t.e().tilemap_array[5][5], 1);
    EXPECT_EQ(t.e().grid.get(), grid);
    EXPECT_EQ(t.e().tilemap.get(), layer);
    EXPECT_EQ(t.e().members, members);
}

}  // namespace

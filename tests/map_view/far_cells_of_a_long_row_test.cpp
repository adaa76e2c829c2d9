// A map whose one row of 17,000,000 cells of 128 x 128 pixels reaches past 2^31
// pixels (68 MB of ids, one map per case): its last cell, centred in the map view,
// is pointed at, painted, erased, filled from and picked, and the view drawn.
#include <gtest/gtest.h>

#include <string>

#include "support/editor_fixtures.h"
#include "support/named_cases.h"

namespace {

using test_support::EditorWithTiles;
using test_support::PrintTo;
using test_support::tile_colour;
namespace key = engine::key;

constexpr int kColumns = 17'000'000;
constexpr int kLast = kColumns - 1;
constexpr int kCell = 128;

enum class Press { Left, LeftWithAlt, Right, RightWithShift };

struct FarCase {
    const char* name;
    int wheel_units;  // zoom 1 + 0.1 per unit, turned before the press
    int pointer_dx;   // from the view's centre, where the last cell's centre shows
    Press press;
    const char* info;
    int32_t last_after, first_after;  // the row's last and first id after the press
    editor::Cell last_tile;
    int32_t selected;  // current_tiles[0][0] after the press
};

class FarCellsOfALongRow : public testing::TestWithParam<FarCase> {
protected:
    EditorWithTiles t;
    editor::PlayState& e = t.e();

    void SetUp() override {
        test_support::show_tileset(t.h, test_support::solid_tiles(kCell), kCell);
        e.tilemap_array = editor::Map(1, editor::TileRow(kColumns, 1));
        e.update_tilemap();
        e.current_tiles = {{2}};
        // The view's centre shows world (480 + scroll.x, 360 + scroll.y) at every zoom;
        // the row's left end lies at world 480 - kColumns * 64 and its top at 296.
        e.map_cam->scroll.set(kColumns * 64.0 - kCell / 2, 0);
        t.h.step();
    }

    void press(Press how) {
        const int modifier = how == Press::LeftWithAlt ? key::ALT : how == Press::RightWithShift ? key::SHIFT : 0;
        const bool left = how == Press::Left || how == Press::LeftWithAlt;
        if (modifier) t.h.press_key(modifier);
        left ? t.h.press_left() : t.h.press_right();
        t.h.step();
        left ? t.h.release_left() : t.h.release_right();
        if (modifier) t.h.release_key(modifier);
    }
};

TEST_P(FarCellsOfALongRow, PointerPaintAndPictureMeetAtTheLastCell) {
    const FarCase c = GetParam();
    for (int k = 0; k < c.wheel_units; ++k) {
        t.h.wheel(1);
        t.h.step();
    }
    t.h.move_mouse(480 + c.pointer_dx, 360);
    press(c.press);
    EXPECT_EQ(e.info_text->text(), c.info);
    t.h.step();
    EXPECT_EQ(e.tilemap_array[0][kLast], c.last_after);
    EXPECT_EQ(e.tilemap_array[0][0], c.first_after);
    EXPECT_EQ(e.tilemap_array[0].size(), static_cast<size_t>(kColumns));
    EXPECT_EQ(e.last_tile.x, c.last_tile.x);
    EXPECT_EQ(e.last_tile.y, c.last_tile.y);
    EXPECT_EQ(e.current_tiles, editor::Selection{{c.selected}});
    // The last cell covers 64 pixels either side of the centre, times the zoom.
    t.h.draw();
    const int half = static_cast<int>(64 * e.map_cam->zoom);
    const uint32_t last_colour = c.last_after == 0 ? 0xFF363543 : tile_colour(c.last_after);
    EXPECT_EQ(t.h.pixel(480 + half - 2, 360), last_colour);
    EXPECT_NE(t.h.pixel(480 + half, 360), last_colour);  // the grid's extra column
    EXPECT_EQ(t.h.pixel(480 - half - 2, 360), tile_colour(c.first_after));  // the cell before holds what the first does
}

constexpr const char* kAtLast = "MAP SIZE: 17000000 x 1 | MOUSE x: 16999999, y: 0 / x: 2175999936, y: 64 | ZOOM: 1";

INSTANTIATE_TEST_SUITE_P(
    Presses, FarCellsOfALongRow,
    testing::Values(
        FarCase{"paint the last cell", 0, 0, Press::Left, kAtLast, 2, 1, {kLast, 0}, 2},
        FarCase{"paint the last cell at zoom 2", 10, 0, Press::Left,
                "MAP SIZE: 17000000 x 1 | MOUSE x: 16999999, y: 0 / x: 2175999936, y: 64 | ZOOM: 2", 2, 1,
                {kLast, 0}, 2},
        FarCase{"press on the extra column", 0, kCell, Press::Left,
                "MAP SIZE: 17000000 x 1 | MOUSE x: 17000000, y: 0 / x: 2176000064, y: 64 | ZOOM: 1", 1, 1,
                {kColumns, 0}, 2},
        FarCase{"press past the grid", 0, 2 * kCell, Press::Left,
                "MAP SIZE: 17000000 x 1 | MOUSE x: 17000001, y: 0 / x: 2176000192, y: 64 | ZOOM: 1", 1, 1,
                {-1, -1}, 2},
        FarCase{"erase the last cell", 0, 0, Press::Right, kAtLast, 0, 1, {kLast, 0}, 2},
        FarCase{"fill the row from its last cell", 0, 0, Press::LeftWithAlt, kAtLast, 2, 2, {kLast, 0}, 2},
        FarCase{"pick the last cell", 0, 0, Press::RightWithShift, kAtLast, 1, 1, {-1, -1}, 1}),
    test_support::CaseName());

}  // namespace

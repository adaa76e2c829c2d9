// The map layer and the grid overlay as drawn in the map view, checked at chosen pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/editor_fixtures.h"
#include "support/named_cases.h"

namespace {

using test_support::EditorWithTiles;
using test_support::PrintTo;
using test_support::tile_colour;

constexpr uint32_t kBackground = 0xFF363543;
constexpr uint32_t kGridInk = 0xFFC8C4DC;  // the grid picture's line colour

// `top` drawn at half opacity over `below`.
uint32_t half_over(uint32_t top, uint32_t below) {
    uint32_t out = 0xFF000000;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int t = (top >> shift) & 0xFF, b = (below >> shift) & 0xFF;
        out |= static_cast<uint32_t>((t * 128 + b * 127) / 255) << shift;
    }
    return out;
}

std::string hex(uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", colour);
    return text;
}

testing::AssertionResult colour_near(uint32_t actual, uint32_t expected) {
    for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 2)
            return testing::AssertionFailure() << hex(actual) << " is not near " << hex(expected);
    return testing::AssertionSuccess();
}

const uint32_t kLineOnBackground = half_over(kGridInk, kBackground);

struct MapView : testing::Test {
    EditorWithTiles t;
    void set_cells(std::initializer_list<std::tuple<int, int, int32_t>> cells) {
        for (auto [column, row, id] : cells) t.e().tilemap_array[static_cast<size_t>(row)][static_cast<size_t>(column)] = id;
        t.e().update_tilemap();
    }
    uint32_t at(int x, int y) { return t.h.pixel(x, y); }
};

TEST_F(MapView, LayerAndGridCoverTheirRectanglesAroundTheViewCentre) {
    set_cells({{0, 0, 1}, {15, 8, 2}});
    t.h.draw();
    // The layer: 256 x 144 pixels from (352, 288) to (608, 432), drawn over the grid.
    EXPECT_EQ(at(352, 288), tile_colour(1));
    EXPECT_EQ(at(367, 303), tile_colour(1));
    EXPECT_EQ(at(592, 416), tile_colour(2));
    EXPECT_EQ(at(607, 431), tile_colour(2));
    EXPECT_EQ(at(351, 295), kBackground);
    EXPECT_EQ(at(360, 287), kBackground);
    // The grid: 17 x 10 cells from (352, 288) to (624, 448); each cell shows the
    // picture's top and left line.
    EXPECT_TRUE(colour_near(at(368, 300), kLineOnBackground));  // left line of column 1
    EXPECT_TRUE(colour_near(at(375, 304), kLineOnBackground));  // top line of row 1
    EXPECT_EQ(at(375, 300), kBackground);                       // inside a cell
    EXPECT_TRUE(colour_near(at(608, 431), kLineOnBackground));  // the extra column
    EXPECT_TRUE(colour_near(at(608, 447), kLineOnBackground));
    EXPECT_TRUE(colour_near(at(623, 432), kLineOnBackground));  // the extra row
    EXPECT_TRUE(colour_near(at(352, 440), kLineOnBackground));
    EXPECT_EQ(at(615, 440), kBackground);
    EXPECT_EQ(at(624, 432), kBackground);  // right of the grid
    EXPECT_EQ(at(608, 448), kBackground);  // below the grid
    EXPECT_EQ(at(351, 300), kBackground);
}

struct IdCase {
    const char* name;
    int32_t id;
    bool drawn;
};

class IdsOfTheLayer : public MapView, public testing::WithParamInterface<IdCase> {};

TEST_P(IdsOfTheLayer, OnlyIdsOfExistingTilesFromOneUpAreDrawn) {
    const IdCase c = GetParam();
    set_cells({{3, 3, c.id}});
    t.h.draw();
    // Cell (3, 3) covers (400, 336) to (416, 352).
    if (c.drawn) {
        EXPECT_EQ(at(408, 344), tile_colour(c.id));
        EXPECT_EQ(at(400, 336), tile_colour(c.id));
    } else {
        EXPECT_EQ(at(408, 344), kBackground);
        EXPECT_TRUE(colour_near(at(400, 336), kLineOnBackground));
    }
}

INSTANTIATE_TEST_SUITE_P(Ids, IdsOfTheLayer,
                         testing::Values(IdCase{"empty id 0", 0, false}, IdCase{"minus 1", -1, false},
                                         IdCase{"lowest 32 bit id", -2147483647 - 1, false},
                                         IdCase{"one past the last tile", 8, false},
                                         IdCase{"highest 32 bit id", 2147483647, false},
                                         IdCase{"first tile", 1, true}, IdCase{"last tile", 7, true}),
                         test_support::CaseName());

TEST_F(MapView, ZoomAndScrollMoveTheDrawnMapAboutTheViewCentre) {
    set_cells({{0, 0, 1}});
    t.h.wheel(10);
    t.h.step();  // zoom 2
    t.e().map_cam->scroll.set(20, -10);
    t.h.draw();
    // World (352, 288) lands at ((352 - 20 - 240) * 2, (288 + 10 - 180) * 2) = (184, 236).
    EXPECT_EQ(at(184, 236), tile_colour(1));
    EXPECT_EQ(at(215, 267), tile_colour(1));
    EXPECT_EQ(at(183, 240), kBackground);
    EXPECT_TRUE(colour_near(at(216, 240), kLineOnBackground));  // column 1's line, two pixels wide
    EXPECT_TRUE(colour_near(at(217, 240), kLineOnBackground));
    EXPECT_EQ(at(218, 240), kBackground);
}

TEST_F(MapView, AMapLargerThanTheViewDrawsTheCellsPannedIntoView) {
    // 200 x 150 cells: the layer's top-left corner lies at world (-1120, -840).
    t.e().tilemap_array.assign(150, editor::TileRow(200, 0));
    set_cells({{150, 100, 4}, {151, 100, 5}, {0, 0, 1}});
    // Cell (150, 100) starts at world (1280, 760); scroll it to screen (100, 50).
    t.e().map_cam->scroll.set(1180, 710);
    t.h.draw();
    EXPECT_EQ(at(100, 50), tile_colour(4));
    EXPECT_EQ(at(115, 65), tile_colour(4));
    EXPECT_EQ(at(116, 50), tile_colour(5));
    EXPECT_EQ(at(131, 65), tile_colour(5));
    EXPECT_TRUE(colour_near(at(132, 60), kLineOnBackground));
    EXPECT_TRUE(colour_near(at(84, 60), kLineOnBackground));  // cell (149, 100)
    EXPECT_EQ(at(99, 60), kBackground);
    // Pan by three cells and a half: the cached picture of the view is redrawn.
    t.e().map_cam->scroll.set(1180 - 56, 710 - 40);
    t.h.draw();
    EXPECT_EQ(at(156, 90), tile_colour(4));
    EXPECT_EQ(at(187, 105), tile_colour(5));
    EXPECT_EQ(at(100, 50), kBackground);
    // And back to the map's top-left corner.
    t.e().map_cam->scroll.set(-1120, -840);
    t.h.draw();
    EXPECT_EQ(at(0, 0), tile_colour(1));
    EXPECT_EQ(at(15, 15), tile_colour(1));
}

TEST_F(MapView, OtherTileSizeWithTheSameMapSizeKeepsTheObjects) {
    set_cells({{0, 0, 1}});
    const engine::Tilemap* grid = t.e().grid.get();
    const editor::Tilemap* layer = t.e().tilemap.get();
    const std::vector<engine::Basic*> members = t.e().members;
    test_support::show_tileset(t.h, test_support::solid_tiles(32), 32);
    t.h.step();
    EXPECT_EQ(t.e().grid.get(), grid);
    EXPECT_EQ(t.e().tilemap.get(), layer);
    EXPECT_EQ(t.e().members, members);
    t.h.draw();
    // 512 x 288 pixels now, from (224, 216); the grid reaches one 32-pixel cell further.
    EXPECT_EQ(at(224, 216), tile_colour(1));
    EXPECT_EQ(at(255, 247), tile_colour(1));
    EXPECT_TRUE(colour_near(at(256, 240), kLineOnBackground));
    // The extra column starts at x 736 and the extra row at y 504; the grid ends at (768, 536).
    EXPECT_TRUE(colour_near(at(736, 530), kLineOnBackground));
    EXPECT_TRUE(colour_near(at(767, 504), kLineOnBackground));
    EXPECT_EQ(at(750, 520), kBackground);
    EXPECT_EQ(at(768, 504), kBackground);
    EXPECT_EQ(at(736, 536), kBackground);
}

// Three W presses move tiles from rows 3 to 5 up to rows 0 to 2; the fourth finds
// row 0 full and grows the map, which is then drawn half a cell further out above
// and below: from y 280 to 440.
TEST_F(MapView, ShiftKeysMoveTheContentsAndAGrownMapStaysCentred) {
    set_cells({{0, 3, 1}, {15, 5, 2}});
    for (int k = 0; k < 3; ++k) t.h.tap_key('W');
    ASSERT_EQ(t.e().tilemap_array.size(), 9u);
    EXPECT_EQ(t.e().tilemap_array[0][0], 1);
    EXPECT_EQ(t.e().tilemap_array[2][15], 2);
    t.h.tap_key('W');
    ASSERT_EQ(t.e().tilemap_array.size(), 10u);
    t.h.draw();
    EXPECT_EQ(at(352, 280), tile_colour(1));
    EXPECT_EQ(at(607, 327), tile_colour(2));
    EXPECT_EQ(at(360, 279), kBackground);
    EXPECT_TRUE(colour_near(at(352, 455), kLineOnBackground));  // the grid's extra row ends at 456
    EXPECT_EQ(at(352, 456), kBackground);
    // D: the right column holds a tile, so a column is added on the left.
    t.h.tap_key('D');
    ASSERT_EQ(t.e().tilemap_array[0].size(), 17u);
    t.h.draw();
    EXPECT_EQ(at(344 + 16, 280), tile_colour(1));
    EXPECT_TRUE(colour_near(at(344, 290), kLineOnBackground));
    EXPECT_EQ(at(343, 290), kBackground);
}

TEST_F(MapView, AOneByOneMapHasATwoByTwoGrid) {
    t.h.tap_key('Q');  // the empty map trims to 1 x 1
    ASSERT_EQ(t.e().tilemap_array, (editor::Map{{0}}));
    EXPECT_EQ(t.e().grid->width_in_tiles, 2);
    EXPECT_EQ(t.e().grid->height_in_tiles, 2);
    set_cells({{0, 0, 3}});
    t.h.draw();
    // The cell lies at (472, 352) to (488, 368); the grid reaches (504, 384).
    EXPECT_EQ(at(472, 352), tile_colour(3));
    EXPECT_EQ(at(487, 367), tile_colour(3));
    EXPECT_TRUE(colour_near(at(488, 360), kLineOnBackground));
    EXPECT_TRUE(colour_near(at(503, 368), kLineOnBackground));
    EXPECT_TRUE(colour_near(at(472, 383), kLineOnBackground));
    EXPECT_EQ(at(495, 375), kBackground);
    EXPECT_EQ(at(504, 368), kBackground);
    EXPECT_EQ(at(472, 384), kBackground);
}

}  // namespace

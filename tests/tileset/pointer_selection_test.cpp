// Picking tiles on the tileset picture with the left button, through the real
// update step.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/named_cases.h"
#include "tileset_screen.h"

namespace {

using test_support::PrintTo;

using editor::Selection;
using tileset_test::TilesetScreen;
using tileset_test::ViewPoint;

struct PointerCase {
    std::string name;
    int picture_w, picture_h, tile_w, tile_h;
    std::vector<ViewPoint> path;  // tileset-view pixels: press, held steps, release
    Selection selection;
    double box_x, box_y;
    int outline_right, outline_bottom;  // in the outline's bitmap; -1 when cut off
    std::optional<editor::Cell> anchor;
};

class PointerSelection : public testing::TestWithParam<PointerCase> {};

TEST_P(PointerSelection, SelectsTheBlockAndPlacesTheOutline) {
    const PointerCase& c = GetParam();
    TilesetScreen screen;
    screen.show(c.picture_w, c.picture_h, c.tile_w, c.tile_h);
    screen.drag(c.path);

    editor::PlayState& e = screen.e();
    EXPECT_EQ(e.current_tiles, c.selection);
    EXPECT_NEAR(e.selection_box->x, c.box_x, 1e-9);
    EXPECT_NEAR(e.selection_box->y, c.box_y, 1e-9);
    EXPECT_NEAR(e.selection_box->frame_left(), c.box_x - 3, 1e-9);
    EXPECT_NEAR(e.selection_box->frame_top(), c.box_y - 3, 1e-9);
    EXPECT_EQ(screen.outline_right(), c.outline_right);
    EXPECT_EQ(screen.outline_bottom(), c.outline_bottom);
    EXPECT_EQ(e.mouse_down_pt, c.anchor);
}

// 256 x 256 with 16 x 16 tiles: scale 304 / 256 = 1.1875, 19 view pixels a tile.
// 40 x 40 with 16 x 16 tiles: two whole columns and rows, a strip of 8 pixels
// right and below, scale 7.6.
const Selection kBlock3x3{{18, 19, 20}, {34, 35, 36}, {50, 51, 52}};

INSTANTIATE_TEST_SUITE_P(
    Cases, PointerSelection,
    testing::Values(
        PointerCase{"PressPicksTheTileUnderThePointer", 256, 256, 16, 16, {{48, 28}}, {{18}}, 46, 27, 20, 20,
                    editor::Cell{2, 1}},
        PointerCase{"DragDownRight", 256, 256, 16, 16, {{48, 28}, {86, 66}}, kBlock3x3, 46, 27, 52, 52,
                    editor::Cell{2, 1}},
        PointerCase{"DragUpLeftGivesTheSameBlock", 256, 256, 16, 16, {{86, 66}, {48, 28}}, kBlock3x3, 46, 27, 52,
                    52, editor::Cell{4, 3}},
        PointerCase{"DragAlongOneRow", 256, 256, 16, 16, {{86, 28}, {48, 28}}, {{18, 19, 20}}, 46, 27, 52, 20,
                    editor::Cell{4, 1}},
        PointerCase{"PressBesideThePictureDoesNothing", 256, 256, 16, 16, {{312, 20}, {48, 28}}, {{0}}, 8, 8, 20,
                    20, std::nullopt},
        PointerCase{"BlockWiderThan128PixelsIsCutOff", 256, 256, 16, 16, {{10, 10}, {300, 10}}, {{0, 1, 2, 3, 4,
                    5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}, 8, 8, -1, 20, editor::Cell{0, 0}},
        PointerCase{"RightStripGivesTheNextRowsFirstId", 40, 40, 16, 16, {{300, 20}}, {{2}}, 8, 8 + 16 * 7.6, 20,
                    20, editor::Cell{2, 0}},
        PointerCase{"DragIntoTheRightStripReachesOverIt", 40, 40, 16, 16, {{200, 20}, {300, 20}}, {{1, 2}},
                    8 + 16 * 7.6, 8, 36, 20, editor::Cell{1, 0}},
        PointerCase{"BottomStripLiesBeyondTheLastId", 40, 40, 16, 16, {{20, 300}}, {{4}}, 8, 8 + 32 * 7.6, 20, 20,
                    editor::Cell{0, 2}},
        PointerCase{"NonSquareTiles", 64, 64, 8, 16, {{100, 100}}, {{10}}, 84, 84, 12, 20, editor::Cell{2, 1}},
        // 64 x 256 at scale 4.75 reaches below the view: y 400 is in the palette
        // view's area and hits the hidden row 5; the outline lies outside the view.
        PointerCase{"TallPictureBelowTheView", 64, 256, 16, 16, {{20, 400}}, {{20}}, 8, 388, 20, 20,
                    editor::Cell{0, 5}},
        PointerCase{"ShortPictureHoldsNoWholeRow", 40, 8, 16, 16, {{300, 20}}, {{2}}, 8, 8 + 16 * 7.6, 20, 20,
                    editor::Cell{2, 0}},
        // Narrower than one tile: no whole tile, every press selects the first id alone.
        PointerCase{"NarrowPictureSelectsTheFirstIdAlone", 8, 40, 16, 16, {{100, 1000}, {50, 100}}, {{0}}, 8, 8,
                    20, 20, editor::Cell{0, 1}},
        // 16384 x 64 at scale 19 / 1024 with 1-pixel tiles: 152 view pixels is column 8192.
        PointerCase{"WidestPictureWithOnePixelTiles", 16384, 64, 1, 1, {{160, 8}}, {{8192}}, 160, 8, 5, 5,
                    editor::Cell{8192, 0}},
        PointerCase{"TallestPictureWithOnePixelTiles", 64, 16384, 1, 1, {{20, 400}}, {{82 * 64 + 2}}, 8 + 2 * 4.75,
                    8 + 82 * 4.75, 5, 5, editor::Cell{2, 82}}),
    test_support::CaseName());

TEST(PointerSelectionDrag, FollowsThePointerOnlyWhileItIsOverThePicture) {
    TilesetScreen screen;
    screen.show(256, 256, 16, 16);
    editor::PlayState& e = screen.e();
    screen.move_in_view({48, 28});
    screen.h.press_left();
    screen.h.step();
    EXPECT_EQ(e.current_tiles, (Selection{{18}}));  // anchor and 1 x 1 block in the step of the press

    screen.move_in_view({86, 66});
    screen.h.step();
    EXPECT_EQ(e.current_tiles, kBlock3x3);
    screen.move_in_view({-300, 66});  // over the map view
    screen.h.step();
    EXPECT_EQ(e.current_tiles, kBlock3x3);
    screen.move_in_view({48, 47});
    screen.h.step();
    EXPECT_EQ(e.current_tiles, (Selection{{18}, {34}}));
    EXPECT_EQ(e.mouse_up_pt, (editor::Cell{2, 2}));

    screen.h.release_left();
    screen.h.step();
    screen.move_in_view({200, 200});
    screen.h.step(3);
    EXPECT_EQ(e.current_tiles, (Selection{{18}, {34}}));  // the release ends nothing
    EXPECT_EQ(e.mouse_down_pt, (editor::Cell{2, 1}));
}

TEST(PointerSelectionDrag, AHeldButtonEnteringThePictureUsesTheEarlierAnchor) {
    TilesetScreen screen;
    screen.show(256, 256, 16, 16);
    editor::PlayState& e = screen.e();

    // No anchor yet: a drag that starts on the map view and enters the picture does nothing.
    auto drag_in_from_the_map = [&] {
        screen.move_in_view({-900, 20});
        screen.h.press_left();
        screen.h.step();
        screen.move_in_view({86, 66});
        screen.h.step();
        screen.h.release_left();
        screen.h.step();
    };
    drag_in_from_the_map();
    EXPECT_EQ(e.current_tiles, (Selection{{0}}));
    EXPECT_FALSE(e.mouse_down_pt.has_value());

    screen.drag({{48, 28}});
    screen.show(256, 256, 16, 16);  // a new picture keeps the anchor
    EXPECT_EQ(e.current_tiles, (Selection{{0}}));
    drag_in_from_the_map();
    EXPECT_EQ(e.current_tiles, kBlock3x3);
}

}  // namespace

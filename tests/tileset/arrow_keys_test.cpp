// Moving the selection with the arrow keys, through the real update step.
#include <gtest/gtest.h>

#include <string>

#include "support/named_cases.h"
#include "tileset_screen.h"

namespace {

using test_support::PrintTo;

using editor::Selection;
using tileset_test::TilesetScreen;
namespace key = engine::key;

struct ArrowCase {
    std::string name;
    int picture_w, picture_h;  // 16 x 16 tiles
    Selection start;
    int arrow;
    Selection result;
};

class ArrowKeys : public testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowKeys, MoveTheBlockOnlyWhileItStaysOnTheGrid) {
    const ArrowCase& c = GetParam();
    TilesetScreen screen;
    screen.show(c.picture_w, c.picture_h, 16, 16);
    editor::PlayState& e = screen.e();
    e.select_tiles(c.start);
    const double box_x = e.selection_box->x, box_y = e.selection_box->y;

    screen.h.tap_key(c.arrow);
    EXPECT_EQ(e.current_tiles, c.result);

    // The outline follows the block: it moves by one tile exactly when the block moved.
    const double tile = 16 * e.tileset->scale.x;
    const int dx = c.result == c.start ? 0 : c.arrow == key::LEFT ? -1 : c.arrow == key::RIGHT ? 1 : 0;
    const int dy = c.result == c.start ? 0 : c.arrow == key::UP ? -1 : c.arrow == key::DOWN ? 1 : 0;
    EXPECT_NEAR(e.selection_box->x, box_x + dx * tile, 1e-9);
    EXPECT_NEAR(e.selection_box->y, box_y + dy * tile, 1e-9);
}

// 64 x 64: a grid of 4 x 4 tiles.
const Selection kTopLeft{{0}}, kTopRight{{3}}, kBottomLeft{{12}};
const Selection kBlockOnRightColumn{{2, 3}, {6, 7}}, kBlockOnBottomRow{{9, 10}, {13, 14}};

INSTANTIATE_TEST_SUITE_P(
    Cases, ArrowKeys,
    testing::Values(ArrowCase{"LeftAtColumn0", 64, 64, kTopLeft, key::LEFT, kTopLeft},
                    ArrowCase{"UpAtRow0", 64, 64, kTopLeft, key::UP, kTopLeft},
                    ArrowCase{"RightFromColumn0", 64, 64, kTopLeft, key::RIGHT, {{1}}},
                    ArrowCase{"DownFromRow0", 64, 64, kTopLeft, key::DOWN, {{4}}},
                    ArrowCase{"RightOnTheLastColumn", 64, 64, kTopRight, key::RIGHT, kTopRight},
                    ArrowCase{"LeftFromTheLastColumn", 64, 64, kTopRight, key::LEFT, {{2}}},
                    ArrowCase{"DownOnTheLastRow", 64, 64, kBottomLeft, key::DOWN, kBottomLeft},
                    ArrowCase{"UpFromTheLastRow", 64, 64, kBottomLeft, key::UP, {{8}}},
                    ArrowCase{"BlockRightOnTheLastColumn", 64, 64, kBlockOnRightColumn, key::RIGHT,
                              kBlockOnRightColumn},
                    ArrowCase{"BlockDown", 64, 64, kBlockOnRightColumn, key::DOWN, {{6, 7}, {10, 11}}},
                    ArrowCase{"BlockDownOnTheLastRow", 64, 64, kBlockOnBottomRow, key::DOWN, kBlockOnBottomRow},
                    ArrowCase{"BlockUp", 64, 64, kBlockOnBottomRow, key::UP, {{5, 6}, {9, 10}}},
                    // 40 x 40: two whole columns and a strip; a block reaching into
                    // the strip cannot move right but can move left.
                    ArrowCase{"BlockInTheStripRight", 40, 40, {{1, 2}}, key::RIGHT, {{1, 2}}},
                    ArrowCase{"BlockInTheStripLeft", 40, 40, {{1, 2}}, key::LEFT, {{0, 1}}},
                    // One tile wide: Up and Down step by 1 and are judged as
                    // horizontal steps, so no arrow moves the block.
                    ArrowCase{"OneWideUp", 16, 64, {{2}}, key::UP, {{2}}},
                    ArrowCase{"OneWideDown", 16, 64, {{2}}, key::DOWN, {{2}}},
                    ArrowCase{"OneWideLeft", 16, 64, {{2}}, key::LEFT, {{2}}},
                    ArrowCase{"OneWideRight", 16, 64, {{2}}, key::RIGHT, {{2}}},
                    // No whole tile: nothing moves.
                    ArrowCase{"NarrowDown", 8, 64, {{0}}, key::DOWN, {{0}}},
                    ArrowCase{"NarrowRight", 8, 64, {{0}}, key::RIGHT, {{0}}}),
    test_support::CaseName());

TEST(ArrowKeysHeld, MoveOneStepPerFreshPress) {
    TilesetScreen screen;
    screen.show(64, 64, 16, 16);
    screen.h.press_key(key::RIGHT);
    screen.h.step(5);
    screen.h.release_key(key::RIGHT);
    screen.h.step();
    EXPECT_EQ(screen.e().current_tiles, (Selection{{1}}));
}

}  // namespace

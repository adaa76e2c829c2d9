/*
 * A tile id is row * tileset width + column throughout. The tests drag two corners into a block of
 * ids, turn a block's first id back into a column and row, and step blocks across a tileset grid.
 * A step that would leave the grid is refused, reported as false, and leaves the block as it was.
 */
#include "editor/tools/tileset_selection.h"

#include <gtest/gtest.h>

#include "support/named_cases.h"

namespace editor {
namespace {

using test_support::PrintTo;

TEST(SelectionBlock, PressWithoutMovingSelectsOneTile) {
    EXPECT_EQ(selection_block({2, 1}, {2, 1}, 16), (Selection{{18}}));
}

// Corners (1, 2) and (3, 3) at width 10 give rows 2 and 3 and columns 1 to 3, running from 2 * 10
// + 1 = 21 to 3 * 10 + 3 = 33.
TEST(SelectionBlock, RowsRiseByTilesetWidth) {
    EXPECT_EQ(selection_block({1, 2}, {3, 3}, 10), (Selection{{21, 22, 23}, {31, 32, 33}}));
}

TEST(SelectionBlock, EveryDragDirectionGivesTheSameBlock) {
    const Selection expected = selection_block({1, 2}, {3, 4}, 8);
    EXPECT_EQ(selection_block({3, 4}, {1, 2}, 8), expected);
    EXPECT_EQ(selection_block({1, 4}, {3, 2}, 8), expected);
    EXPECT_EQ(selection_block({3, 2}, {1, 4}, 8), expected);
}

TEST(SelectionBlock, DragAlongOneRowGivesOneRow) {
    EXPECT_EQ(selection_block({5, 0}, {2, 0}, 16), (Selection{{2, 3, 4, 5}}));
}

// At width 4, column 4 is past the last whole column, and 0 * 4 + 4 gives id 4, the first tile of
// row 1.
TEST(SelectionBlock, RightStripColumnTakesNextRowsFirstTile) {
    EXPECT_EQ(selection_block({4, 0}, {4, 0}, 4), (Selection{{4}}));
}

struct OriginCase {
    const char* name;
    int32_t first;
    int width;
    Cell expected;
};

class SelectionOriginTest : public ::testing::TestWithParam<OriginCase> {};

TEST_P(SelectionOriginTest, ColumnIsRemainderRowIsFloor) {
    const OriginCase& c = GetParam();
    EXPECT_EQ(selection_origin({{c.first}}, c.width), c.expected);
}

// In C++, -1 % 16 is -1, while the row is floored. So -17 gives column -1 and row -2, not row -1.
INSTANTIATE_TEST_SUITE_P(Origins, SelectionOriginTest,
                         ::testing::Values(OriginCase{"id 0", 0, 16, {0, 0}},
                                           OriginCase{"inside the second row", 18, 16, {2, 1}},
                                           OriginCase{"first of the second row", 16, 16, {0, 1}},
                                           OriginCase{"last of the first row", 15, 16, {15, 0}},
                                           // The remainder keeps the id's sign, the row is floored.
                                           OriginCase{"minus 1", -1, 16, {-1, -1}},
                                           OriginCase{"minus 17", -17, 16, {-1, -2}},
                                           // No whole tile: no division.
                                           OriginCase{"no whole tile", 18, 0, {0, 0}}),
                         test_support::CaseName());

// The second row's 40 is ignored: the origin comes from the first row alone.
TEST(SelectionOrigin, EmptyFirstRowCountsAsIdZero) {
    EXPECT_EQ(selection_origin({{}, {40}}, 16), (Cell{0, 0}));
}

// Tileset of 4 x 3 tiles; a 2 x 1 block at the given first id.
struct OffsetCase {
    const char* name;
    int32_t first;
    // The id step: on this 4-wide tileset, -1 and 1 move one column, and -4 and 4 move one row.
    int d;
    bool moves;
};

class OffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetTest, MovesOnlyWhileBlockStaysOnGrid) {
    const OffsetCase& c = GetParam();
    const Selection before = {{c.first, c.first + 1}};
    Selection tiles = before;
    EXPECT_EQ(offset_selection(tiles, c.d, 4, 3), c.moves);
    const Selection moved = {{c.first + c.d, c.first + 1 + c.d}};
    EXPECT_EQ(tiles, c.moves ? moved : before);
}

// In RightFromStrip, the block 3, 4 covers columns 3 and 4 of row 0. A step right is refused,
// while a step left to 2, 3 lands on whole columns.
INSTANTIATE_TEST_SUITE_P(
    Offsets, OffsetTest,
    ::testing::Values(OffsetCase{"LeftAtColumnZero", 4, -1, false}, OffsetCase{"LeftInside", 5, -1, true},
                      OffsetCase{"RightOnLastColumn", 6, 1, false}, OffsetCase{"RightInside", 5, 1, true},
                      OffsetCase{"UpAtRowZero", 1, -4, false}, OffsetCase{"UpInside", 5, -4, true},
                      OffsetCase{"DownOnLastRow", 9, 4, false}, OffsetCase{"DownInside", 5, 4, true},
                      // A block reaching into the strip right of the last whole column.
                      OffsetCase{"RightFromStrip", 3, 1, false}, OffsetCase{"LeftFromStrip", 3, -1, true}),
    test_support::CaseName());

// After one step the block covers rows 1 and 2 of the 3-row tileset. A second step would need row
// 3, so it is refused.
TEST(OffsetSelection, TallBlockNeedsRoomForOneRowBelow) {
    Selection tiles = {{0}, {4}};
    EXPECT_TRUE(offset_selection(tiles, 4, 4, 3));
    EXPECT_EQ(tiles, (Selection{{4}, {8}}));
    EXPECT_FALSE(offset_selection(tiles, 4, 4, 3));
}

TEST(OffsetSelection, OneTileWideTilesetRefusesEveryArrow) {
    for (int d : {-1, 1}) {  // Left and Right, and Up and Down, which step by the width 1
        Selection tiles = {{2}};
        EXPECT_FALSE(offset_selection(tiles, d, 1, 5)) << d;
        EXPECT_EQ(tiles, (Selection{{2}}));
    }
}

// Width and height 0 leave no tile on the grid, so even a step of 0 is refused.
TEST(OffsetSelection, NoWholeTileRefusesEveryStep) {
    for (int d : {-1, 1, 0, -16, 16}) {
        Selection tiles = {{0}};
        EXPECT_FALSE(offset_selection(tiles, d, 0, 0)) << d;
        EXPECT_EQ(tiles, (Selection{{0}}));
    }
}

}  // namespace
}  // namespace editor

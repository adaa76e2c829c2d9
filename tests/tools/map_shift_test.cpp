/*
 * Checks the four push functions that move a map's contents by one line. Where the border line in
 * the push direction holds no id above 0, the contents move and that line wraps to the opposite
 * side with its cells unchanged; otherwise one empty line is added on the opposite side. Each
 * function is called with the map and row 0's width, and the cases pin down ragged rows, single
 * lines and maps without rows.
 */
#include "editor/tools/map_shift.h"

#include <gtest/gtest.h>

#include "map_builders.h"
#include "support/named_cases.h"

namespace editor {
namespace {

using test_support::PrintTo;

using Shift = void (*)(Map&, int);

struct ShiftCase {
    const char* name;
    Shift shift;
    Map before;
    Map after;
};

class ShiftTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftTest, MovesEmptyBorderOrGrows) {
    const ShiftCase& c = GetParam();
    Map map = c.before;
    // The width passed is row 0's, which is the width push_down tests the bottom row against.
    c.shift(map, row0_width(c.before));
    EXPECT_EQ(map, c.after);
}

// UpNegativeIsEmpty shows a wrapped line keeping its negative ids; RightTestsEachRowsOwnLastCell
// grows because row 1's only cell, 5, is its last, and growing puts a 0 before each row's cells.
INSTANTIATE_TEST_SUITE_P(
    Shifts, ShiftTest,
    ::testing::Values(
        // Empty border line: contents move towards it, the line wraps round.
        ShiftCase{"UpEmpty", push_up, {{0, 0}, {1, 2}, {3, 0}}, {{1, 2}, {3, 0}, {0, 0}}},
        ShiftCase{"DownEmpty", push_down, {{1, 2}, {3, 0}, {0, 0}}, {{0, 0}, {1, 2}, {3, 0}}},
        ShiftCase{"LeftEmpty", push_left, {{0, 1, 2}, {0, 0, 3}}, {{1, 2, 0}, {0, 3, 0}}},
        ShiftCase{"RightEmpty", push_right, {{1, 2, 0}, {3, 0, 0}}, {{0, 1, 2}, {0, 3, 0}}},
        // A tile on the border line: one empty line is added on the opposite side.
        ShiftCase{"UpGrows", push_up, {{1, 0}, {0, 0}}, {{1, 0}, {0, 0}, {0, 0}}},
        ShiftCase{"DownGrows", push_down, {{0, 0}, {0, 1}}, {{0, 0}, {0, 0}, {0, 1}}},
        ShiftCase{"LeftGrows", push_left, {{0, 0}, {1, 0}}, {{0, 0, 0}, {1, 0, 0}}},
        ShiftCase{"RightGrows", push_right, {{0, 0}, {0, 1}}, {{0, 0, 0}, {0, 0, 1}}},
        // Negative ids count as empty.
        ShiftCase{"UpNegativeIsEmpty", push_up, {{-1, -5}, {1, 0}}, {{1, 0}, {-1, -5}}},
        ShiftCase{"RightNegativeIsEmpty", push_right, {{1, -2}, {3, 0}}, {{-2, 1}, {0, 3}}},
        // One row or one column.
        ShiftCase{"OneEmptyRowUpUnchanged", push_up, {{0, 0, 0}}, {{0, 0, 0}}},
        ShiftCase{"OneEmptyRowDownUnchanged", push_down, {{0, 0, 0}}, {{0, 0, 0}}},
        ShiftCase{"OneRowWithTileUpGrows", push_up, {{0, 4, 0}}, {{0, 4, 0}, {0, 0, 0}}},
        ShiftCase{"OneRowWithTileDownGrows", push_down, {{0, 4, 0}}, {{0, 0, 0}, {0, 4, 0}}},
        ShiftCase{"OneEmptyColumnLeftUnchanged", push_left, {{0}, {0}}, {{0}, {0}}},
        ShiftCase{"OneEmptyColumnRightUnchanged", push_right, {{0}, {0}}, {{0}, {0}}},
        ShiftCase{"OneColumnWithTileLeftGrows", push_left, {{0}, {2}}, {{0, 0}, {2, 0}}},
        ShiftCase{"OneColumnWithTileRightGrows", push_right, {{0}, {2}}, {{0, 0}, {0, 2}}},
        // Ragged rows: past a row's end reads 0; a row without cells is empty and gets one cell.
        ShiftCase{"UpShortRowZeroIsEmpty", push_up, {{0, 0, 0}, {1}}, {{1}, {0, 0, 0}}},
        ShiftCase{"DownTestsOnlyRowZeroWidth", push_down, {{0, 0}, {0, 0, 7}}, {{0, 0, 7}, {0, 0}}},
        ShiftCase{"DownNewRowHasRowZeroWidth", push_down, {{0, 0}, {1}}, {{0, 0}, {0, 0}, {1}}},
        ShiftCase{"LeftEmptyRowGetsCellWhenMoving", push_left, {{0, 1}, {}}, {{1, 0}, {0}}},
        ShiftCase{"LeftEmptyRowGetsCellWhenGrowing", push_left, {{1, 0}, {}}, {{1, 0, 0}, {0}}},
        ShiftCase{"RightEmptyRowGetsCellWhenMoving", push_right, {{1, 0}, {}, {2, 0, 0}}, {{0, 1}, {0}, {0, 2, 0}}},
        ShiftCase{"RightEmptyRowGetsCellWhenGrowing", push_right, {{0, 1}, {}}, {{0, 0, 1}, {0}}},
        ShiftCase{"RightTestsEachRowsOwnLastCell", push_right, {{0, 0, 0}, {5}}, {{0, 0, 0, 0}, {0, 5}}}),
    test_support::CaseName());

// Tiles in rows 3, 4 and 5 reach rows 0, 1 and 2 after three pushes; the fourth push finds row 0
// occupied and adds a tenth row at the bottom.
TEST(Shift, ThreeUpsBringMiddleRowsToTopThenGrow) {
    Map map = test::map_with(16, 9, {{4, 3, 1}, {8, 4, 2}, {15, 5, 3}});
    for (int press = 0; press < 3; ++press) push_up(map, 16);
    EXPECT_EQ(map, test::map_with(16, 9, {{4, 0, 1}, {8, 1, 2}, {15, 2, 3}}));
    push_up(map, 16);
    EXPECT_EQ(map, test::map_with(16, 10, {{4, 0, 1}, {8, 1, 2}, {15, 2, 3}}));
}

// A tile painted in row 0 of the 16 x 9 map blocks wrapping, so the push adds a row instead.
TEST(Shift, UpOnStartMapAfterPaintingRowZeroAddsBottomRow) {
    Map map = test::map_with(16, 9, {{0, 0, 1}});
    push_up(map, 16);
    EXPECT_EQ(map, test::map_with(16, 10, {{0, 0, 1}}));
}

// Each push leaves a map with no rows empty, even with a width of 4 passed.
TEST(Shift, MapWithoutRowsStaysWithoutRows) {
    for (Shift shift : {push_up, push_down, push_left, push_right}) {
        Map map;
        shift(map, 4);
        EXPECT_TRUE(map.empty());
    }
}

}  // namespace
}  // namespace editor

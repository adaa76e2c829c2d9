/*
 * Checks the fill on hand-written maps: each case gives a map, a pattern, a start cell and the
 * whole map expected after it, and further tests cover starts and patterns that write nothing, the
 * returned rectangle, and one wide row. Pattern cells are picked by each cell's offset from the
 * start, so left of and above the start the pattern runs mirrored.
 */
#include "editor/tools/flood_fill.h"

#include <gtest/gtest.h>

#include "map_builders.h"
#include "support/named_cases.h"

namespace editor {
namespace {

using test_support::PrintTo;

// The pattern is laid from the start cell at (x, y); after is the complete map expected, rows of
// differing length included.
struct FillCase {
    const char* name;
    Map before;
    Selection pattern;
    int x;
    int y;
    Map after;
};

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, GivesTheExpectedMap) {
    const FillCase& c = GetParam();
    Map map = c.before;
    fill(map, c.pattern, c.x, c.y);
    EXPECT_EQ(map, c.after);
}

const Selection pattern_3x3 = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};

// RowMirroredLeftOfStart traced: start column 3 takes pattern column 0, column 2 (offset -1) takes
// column 1, that is 2, and column 0 (offset -3) takes column 0, that is 1. The ragged cases show
// the region spans row 0's width and that missing cells read as 0.
INSTANTIATE_TEST_SUITE_P(
    Examples, FillTest,
    ::testing::Values(
        FillCase{"OneCellMap", {{4}}, {{6, 7}, {8, 9}}, 0, 0, {{6}}},
        FillCase{"RowMirroredLeftOfStart", {{0, 0, 0, 0, 0, 0, 0}}, {{1, 2, 3}}, 3, 0, {{1, 3, 2, 1, 2, 3, 1}}},
        FillCase{"SquareMirroredAboutStart", test::empty_map(5, 5), pattern_3x3, 2, 2,
                 {{9, 8, 7, 8, 9}, {6, 5, 4, 5, 6}, {3, 2, 1, 2, 3}, {6, 5, 4, 5, 6}, {9, 8, 7, 8, 9}}},
        FillCase{"DiagonalsDoNotConnect", {{0, 5, 0}, {5, 0, 5}, {0, 5, 0}}, {{7}}, 1, 1, {{0, 5, 0}, {5, 7, 5}, {0, 5, 0}}},
        FillCase{"UnconnectedTargetStays", {{0, 0, 3, 0}, {3, 3, 3, 0}}, {{1}}, 0, 0, {{1, 1, 3, 0}, {3, 3, 3, 0}}},
        FillCase{"PatternHoldingTargetDoesNotWidenRegion", {{0, 0, 0, 4}, {4, 4, 4, 0}}, {{0, 1}}, 0, 0,
                 {{0, 1, 0, 4}, {4, 4, 4, 0}}},
        FillCase{"SelfFillLeavesMap", {{2, 2, 0}, {2, 0, 2}}, {{2}}, 0, 0, {{2, 2, 0}, {2, 0, 2}}},
        FillCase{"EraseEmptiesRegion", {{3, 3, 1}, {1, 3, 3}}, {{0}}, 1, 0, {{0, 0, 1}, {1, 0, 0}}},
        FillCase{"NegativeIdIsItsOwnTarget", {{-1, -1, 0}, {0, -1, 0}}, {{8}}, 0, 0, {{8, 8, 0}, {0, 8, 0}}},
        FillCase{"RaggedPatternGivesZeroPastRowEnd", test::empty_map(4, 2), {{1, 2, 3}, {4}}, 0, 0,
                 {{1, 2, 3, 1}, {4, 0, 0, 4}}},
        FillCase{"RaggedRowsLengthenedUpToRowZeroWidth", {{0, 0, 0, 0, 0}, {0, 0}, {0, 0, 0, 0, 0, 0, 0}}, {{1, 2}}, 0, 0,
                 {{1, 2, 1, 2, 1}, {1, 2, 1, 2, 1}, {1, 2, 1, 2, 1, 0, 0}}},
        FillCase{"NonZeroTargetLengthensNoRow", {{3, 3, 3}, {3}, {3, 3, 3, 3}}, {{1}}, 0, 0, {{1, 1, 1}, {1}, {1, 1, 1, 3}}},
        FillCase{"StartPastEndOfItsRowTargetsZero", {{5, 5, 5}, {5}}, {{1}}, 2, 1, {{5, 5, 5}, {5, 1, 1}}},
        FillCase{"ZeroFillOfMissingCellsLengthensRow", {{5, 5, 5}, {5}}, {{0}}, 2, 1, {{5, 5, 5}, {5, 0, 0}}},
        FillCase{"EmptyRowTakesFill", {{0, 0}, {}}, {{6}}, 0, 0, {{6, 6}, {6, 6}}}),
    test_support::CaseName());

TEST(Fill, NothingWrittenForStartOutsideMapOrEmptyPattern) {
    const Map before = {{0, 0}, {0, 0}};
    struct Call {
        Selection pattern;
        int x;
        int y;
    };
    // Starts at column or row 2 lie past the 2 x 2 map, and an empty pattern and one whose row 0
    // is empty both leave nothing to write.
    for (const Call& call : {Call{{{1}}, 2, 0}, Call{{{1}}, 0, 2}, Call{{{1}}, -1, 0}, Call{{{1}}, 0, -1},
                             Call{{}, 0, 0}, Call{{{}, {1}}, 0, 0}}) {
        Map map = before;
        EXPECT_TRUE(fill(map, call.pattern, call.x, call.y).empty());
        EXPECT_EQ(map, before);
    }
    Map no_rows;
    EXPECT_TRUE(fill(no_rows, {{1}}, 0, 0).empty());
    EXPECT_TRUE(no_rows.empty());
}

TEST(Fill, ReturnsRectangleOfWrittenCells) {
    Map map = {{1, 1, 1, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}, {1, 1, 1, 1}};
    // The zeros at (1,1), (2,1) and (2,2) give left 1, top 1, width 2 and height 2.
    EXPECT_EQ(fill(map, {{7}}, 2, 2), (CellRect{1, 1, 2, 2}));
}

// Crosses the 64-cell words of the region's bookkeeping in both directions.
TEST(Fill, WideRowFilledFromMiddleMatchesMirroredPattern) {
    Map map = test::empty_map(200, 1);
    fill(map, {{1, 2, 3, 4, 5}}, 130, 0);
    for (int column = 0; column < 200; ++column) {
        // Column 127 has offset -3, which gives 1 + 3 = 4, as the pattern mirrors left of the
        // start.
        const int offset = column - 130;
        EXPECT_EQ(map[0][static_cast<size_t>(column)], 1 + std::abs(offset % 5)) << column;
    }
}

}  // namespace
}  // namespace editor

/*
 * Checks paint_to_array, which copies a selection block into the map in place, with the block's
 * first cell at column x, row y. Cells landing outside the map are dropped, zeros in the block are
 * written like any id, and short map rows are padded with zeros.
 */
#include "editor/tools/stamp.h"

#include <gtest/gtest.h>

#include "support/named_cases.h"

namespace editor {
namespace {

using test_support::PrintTo;

struct StampCase {
    const char* name;
    Map before;
    Selection block;
    int x;
    int y;
    Map after;
};

class StampTest : public ::testing::TestWithParam<StampCase> {};

TEST_P(StampTest, WritesTheBlockClippedToTheMap) {
    const StampCase& c = GetParam();
    Map map = c.before;
    paint_to_array(map, c.block, c.x, c.y);
    EXPECT_EQ(map, c.after);
}

const Selection block_3x2 = {{1, 2, 3}, {4, 5, 6}};

// Columns are bounded by row 0's width. In LongRowClippedByRowZero, row 0 has 2 cells, so the
// block's second column is dropped in row 1 too, leaving a 5. At -1, -1 only the block's 4 lands
// inside, at (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Stamps, StampTest,
    ::testing::Values(
        StampCase{"Inside", {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, block_3x2, 1, 1,
                  {{0, 0, 0, 0}, {0, 1, 2, 3}, {0, 4, 5, 6}}},
        StampCase{"OnLastColumnOnlyFirstBlockColumn", {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, block_3x2, 3, 0,
                  {{0, 0, 0, 1}, {0, 0, 0, 4}, {0, 0, 0, 0}}},
        StampCase{"OnLastRowOnlyFirstBlockRow", {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, block_3x2, 0, 2,
                  {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 2, 3, 0}}},
        StampCase{"ZeroInBlockErases", {{7, 7, 7}, {7, 7, 7}}, {{0, 8}, {9, 0}}, 1, 0, {{7, 0, 8}, {7, 9, 0}}},
        StampCase{"EraserIsOneCell", {{7, 7}, {7, 7}}, {{0}}, 1, 1, {{7, 7}, {7, 0}}},
        StampCase{"ShortRowLengthened", {{0, 0, 0, 0}, {5}}, {{1, 2}, {3, 4}}, 2, 0, {{0, 0, 1, 2}, {5, 0, 3, 4}}},
        StampCase{"LongRowClippedByRowZero", {{0, 0}, {5, 5, 5, 5}}, {{1, 2}, {3, 4}}, 1, 0, {{0, 1}, {5, 3, 5, 5}}},
        StampCase{"RaggedBlockWritesItsOwnCells", {{0, 0, 0}, {0, 0, 0}}, {{1, 2, 3}, {4}}, 0, 0, {{1, 2, 3}, {4, 0, 0}}},
        StampCase{"NegativePositionSkipsOutsideCells", {{0, 0}, {0, 0}}, {{1, 2}, {3, 4}}, -1, -1, {{4, 0}, {0, 0}}}),
    test_support::CaseName());

}  // namespace
}  // namespace editor

/*
 * Checks trim, which cuts away the rows and columns at the map's edges that hold only ids of zero
 * or below. Each case trims a copy of its before map in place and compares it with its after map.
 */
#include "editor/tools/map_trim.h"

#include <gtest/gtest.h>

#include "map_builders.h"
#include "support/named_cases.h"

namespace editor {
namespace {

using test_support::PrintTo;

struct TrimCase {
    const char* name;
    Map before;
    Map after;
};

class TrimTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimTest, RemovesEmptyBorderLines) {
    const TrimCase& c = GetParam();
    Map map = c.before;
    trim(map);
    EXPECT_EQ(map, c.after);
}

// A 16 x 9 map of empty cells. The -3 in its last cell is still empty, but it shows which cell
// survives when the whole map is empty.
Map all_empty_except_bottom_right_marker() {
    Map map = test::empty_map(16, 9);
    map[8][15] = -3;  // empty, but tells which cell is left
    return map;
}

// The map_with triples read column, row, id. In TwoTilesKeepInnerEmptyLines, columns 2 to 6 and
// rows 1 to 4 are left: 5 cells by 4 rows, with the tiles at opposite corners.
INSTANTIATE_TEST_SUITE_P(
    Trims, TrimTest,
    ::testing::Values(
        TrimCase{"AllEmptyKeepsFormerBottomRightCell", all_empty_except_bottom_right_marker(), {{-3}}},
        TrimCase{"SingleTile", test::map_with(16, 9, {{5, 3, 7}}), {{7}}},
        TrimCase{"TwoTilesKeepInnerEmptyLines", test::map_with(16, 9, {{2, 1, 4}, {6, 4, 9}}),
                 {{4, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 9}}},
        TrimCase{"NoEmptyBorderUnchanged", {{1, 0, 2}, {0, 0, 0}, {3, 0, 4}}, {{1, 0, 2}, {0, 0, 0}, {3, 0, 4}}},
        TrimCase{"NegativeIdsTrimmed", {{-1, -1, -1}, {-2, 5, -2}, {-1, -1, -1}}, {{5}}},
        TrimCase{"OneRow", {{0, 0, 3, 0}}, {{3}}},
        TrimCase{"OneColumn", {{0}, {3}, {0}, {4}, {0}}, {{3}, {0}, {4}}},
        // Tiles past the width of row 0 (only a file makes such rows) keep their rows.
        TrimCase{"ATilePastTheWidthOfRowZeroKeepsItsRow", {{0, 0}, {0, 0, 6}, {1, 0}}, {{0, 0, 6}, {1, 0}}},
        TrimCase{"AnEmptyRowZeroKeepsTheRowsBelowIt", {{}, {1, 1, 1}, {2, 2, 2, 2}, {3, 3}},
                 {{1, 1, 1}, {2, 2, 2, 2}, {3, 3}}},
        TrimCase{"RowWithoutCellsStaysWithoutCells", {{0, 0, 1, 0}, {}, {0, 2, 0}}, {{0, 1}, {}, {2}}},
        TrimCase{"ColumnsFollowEachRowsOwnEnd", {{0, 1, 0, 0}, {0, 2, 0, 0, 0, 0}, {0, 0, 3, 0}}, {{1, 0}, {2, 0, 0, 0}, {0, 3}}}),
    test_support::CaseName());

// A map with no rows must come through with no rows.
TEST(Trim, MapWithoutRowsStaysWithoutRows) {
    Map map;
    trim(map);
    EXPECT_TRUE(map.empty());
}

}  // namespace
}  // namespace editor

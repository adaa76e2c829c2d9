/*
 * Checks paint_random, which writes one tile from a source block into a map cell. It takes two
 * numbers from a supplied generator: the first picks the source row, the second its column. A
 * scripted generator fixes those numbers and counts them, so each test can also require exactly
 * two draws, even when nothing is written.
 */
#include "editor/tools/random_paint.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/named_cases.h"

namespace editor {
namespace {

using test_support::PrintTo;

// Hands out the given numbers in order and counts how many were drawn.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<double> numbers) : numbers_(std::move(numbers)) {}
    // at() throws std::out_of_range once the script runs out, so a third draw fails the test.
    double operator()() { return numbers_.at(drawn_++); }
    size_t drawn() const { return drawn_; }

private:
    std::vector<double> numbers_;
    size_t drawn_ = 0;
};

struct RandomCase {
    const char* name;
    double row_draw;
    double column_draw;
    int32_t expected;
};

class RandomPaintTest : public ::testing::TestWithParam<RandomCase> {};

TEST_P(RandomPaintTest, FirstNumberPicksRowSecondPicksColumn) {
    const RandomCase& c = GetParam();
    Map map = {{9, 9, 9}, {9, 9, 9}};
    ScriptedRandom random({c.row_draw, c.column_draw});
    // std::ref sends every call to this object, so drawn() sees the draws. The tile lands in
    // column 2 of row 1.
    paint_random(map, {{1, 2}, {3, 4}}, 2, 1, std::ref(random));
    EXPECT_EQ(map, (Map{{9, 9, 9}, {9, 9, c.expected}}));
    EXPECT_EQ(random.drawn(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Draws, RandomPaintTest,
                         ::testing::Values(RandomCase{"both lowest", 0.0, 0.0, 1},
                                           RandomCase{"first row second column", 0.49, 0.5, 2},
                                           RandomCase{"second row first column", 0.5, 0.49, 3},
                                           RandomCase{"both highest", 0.999, 0.999, 4},
                                           // Numbers outside [0, 1) are held to the nearest tile.
                                           RandomCase{"ones held to the last tile", 1.0, 1.0, 4},
                                           RandomCase{"negatives held to the first tile", -0.5, -0.5, 1}),
                         test_support::CaseName());

TEST(RandomPaint, PositionPastShortSourceRowGivesZero) {
    Map map = {{9, 9}};
    ScriptedRandom random({0.9, 0.9});
    paint_random(map, {{1, 2, 3}, {4}}, 0, 0, std::ref(random));
    EXPECT_EQ(map, (Map{{0, 9}}));
}

// Row 1 has no cells, yet column 2 counts as inside the map, so the row is padded with zeros up to
// it.
TEST(RandomPaint, LengthensShortRow) {
    Map map = {{0, 0, 0}, {}};
    ScriptedRandom random({0.0, 0.0});
    paint_random(map, {{6}}, 2, 1, std::ref(random));
    EXPECT_EQ(map, (Map{{0, 0, 0}, {0, 0, 6}}));
}

TEST(RandomPaint, CellOutsideMapStillDrawsTwoAndWritesNothing) {
    const Map before = {{0, 0}, {0, 0}};
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{2, 0}, {0, 2}, {-1, 0}, {0, -1}}) {
        Map map = before;
        ScriptedRandom random({0.0, 0.0});
        paint_random(map, {{6}}, x, y, std::ref(random));
        EXPECT_EQ(map, before) << x << "," << y;
        EXPECT_EQ(random.drawn(), 2u);
    }
}

}  // namespace
}  // namespace editor

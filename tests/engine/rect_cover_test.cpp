// The cover test that lets the game skip cameras hidden under opaque ones.
#include <gtest/gtest.h>

#include "engine/rect_cover.h"
#include "support/named_cases.h"

namespace {

using test_support::PrintTo;

// One row of the table: a target rectangle, the rectangles laid over it, and whether their union
// hides every pixel of the target.
struct CoverCase {
    const char* name;
    SDL_Rect target;
    std::vector<SDL_Rect> covers;
    bool covered;
};

class RectCover : public testing::TestWithParam<CoverCase> {};

TEST_P(RectCover, TellsWhetherTheUnionCoversTheTarget) {
    const CoverCase& c = GetParam();
    // The case name is streamed into the failure, so a wrong answer names its row.
    EXPECT_EQ(engine::covered_by(c.target, c.covers), c.covered) << c.name;
}

// In "one pixel left open" the last cover starts at y 361, not 360, so row 360 of the right-hand
// column stays bare. In "a hole in the middle" the 2 by 2 square at x 4..5, y 4..5 stays bare. An
// empty cover list counts as not covered.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectCover,
    testing::Values(
        CoverCase{"editor views tile the game area", {0, 0, 1280, 720},
                  {{0, 0, 960, 720}, {960, 0, 320, 360}, {960, 360, 320, 360}}, true},
        CoverCase{"one pixel left open", {0, 0, 1280, 720}, {{0, 0, 960, 720}, {960, 0, 320, 360}, {960, 361, 320, 359}},
                  false},
        CoverCase{"nothing above", {0, 0, 10, 10}, {}, false},
        CoverCase{"a larger cover", {5, 5, 10, 10}, {{0, 0, 100, 100}}, true},
        CoverCase{"overlapping covers", {0, 0, 10, 10}, {{0, 0, 6, 10}, {4, 0, 6, 10}}, true},
        CoverCase{"a hole in the middle", {0, 0, 10, 10}, {{0, 0, 10, 4}, {0, 6, 10, 4}, {0, 4, 4, 2}, {6, 4, 4, 2}},
                  false}),
    test_support::CaseName());

}  // namespace

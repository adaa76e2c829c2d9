// Zooming the map view with the wheel and panning it with Space and the left button.
#include <gtest/gtest.h>

#include <vector>

#include "support/editor_fixtures.h"
#include "support/named_cases.h"

namespace {

using test_support::EditorWithTiles;
using test_support::PrintTo;
namespace key = engine::key;

// The sums are kept as computed, with their rounding error, and clamped to [1, 2].
TEST(Zoom, WheelStepsUpAndDownThroughTheComputedSums) {
    // Each up turn adds 0.1 to the previous sum, so the error grows. At the tenth turn
    // 1.9000000000000008 + 0.1 passes 2 and is held at 2.0, and the eleventh turn stays there.
    const std::vector<double> up{1.1,
                                 1.2000000000000002,
                                 1.3000000000000003,
                                 1.4000000000000004,
                                 1.5000000000000004,
                                 1.6000000000000005,
                                 1.7000000000000006,
                                 1.8000000000000007,
                                 1.9000000000000008,
                                 2.0,
                                 2.0};
    // Down from 2.0 the error runs the other way, and 1.0999999999999992 − 0.1 falls below 1, so
    // it is held at 1.0.
    const std::vector<double> down{1.9,
                                   1.7999999999999998,
                                   1.6999999999999997,
                                   1.5999999999999996,
                                   1.4999999999999996,
                                   1.3999999999999995,
                                   1.2999999999999994,
                                   1.1999999999999993,
                                   1.0999999999999992,
                                   1.0,
                                   1.0};
    EditorWithTiles t;
    for (double expected : up) {
        t.h.wheel(1);
        t.h.step();
        EXPECT_EQ(t.e().map_cam->zoom, expected);
    }
    for (double expected : down) {
        t.h.wheel(-1);
        t.h.step();
        EXPECT_EQ(t.e().map_cam->zoom, expected);
    }
}

// One wheel turn applied in a single step from a given starting zoom.
struct WheelCase {
    const char* name;
    double start;
    int wheel;
    double expected;
};

class WheelTurn : public testing::TestWithParam<WheelCase> {};

TEST_P(WheelTurn, ChangesTheZoomByATenthPerUnitWithinBounds) {
    const WheelCase c = GetParam();
    EditorWithTiles t;
    t.e().map_cam->zoom = c.start;
    // A non-zero scroll, so a zoom that also moved the view would show up here.
    t.e().map_cam->scroll.set(12, -7);
    t.h.wheel(c.wheel);
    t.h.step();
    EXPECT_EQ(t.e().map_cam->zoom, c.expected);
    // Only the zoom changes; the world point at the view's centre stays there.
    EXPECT_EQ(t.e().map_cam->scroll.x, 12);
    EXPECT_EQ(t.e().map_cam->scroll.y, -7);
    t.h.step();  // the delta lasts one step
    EXPECT_EQ(t.e().map_cam->zoom, c.expected);
}

// Three up from 1 expects exactly 1.3, not the 1.3000000000000003 of three one-unit steps, so a
// step's whole turn is applied as one change. The 1.9 case starts from the ninth computed sum so
// that one unit overshoots 2.
INSTANTIATE_TEST_SUITE_P(Turns, WheelTurn,
                         testing::Values(WheelCase{"no turn at 1", 1.0, 0, 1.0},
                                         WheelCase{"no turn at 1.5", 1.5, 0, 1.5},
                                         WheelCase{"one up from 1", 1.0, 1, 1.1},
                                         WheelCase{"one up from 1.9 reaches 2", 1.9000000000000008, 1, 2.0},
                                         WheelCase{"one down stops at 1", 1.0, -1, 1.0},
                                         WheelCase{"three up from 1", 1.0, 3, 1.3},
                                         WheelCase{"three down from 2", 2.0, -3, 1.7},
                                         WheelCase{"forty up stops at 2", 1.0, 40, 2.0},
                                         WheelCase{"forty down stops at 1", 2.0, -40, 1.0}),
                         test_support::CaseName());

// Five units on a fresh editor must leave every camera but the map view at its default zoom.
TEST(Zoom, OnlyTheMapViewZooms) {
    EditorWithTiles t;
    t.h.wheel(5);
    t.h.step();
    EXPECT_EQ(t.e().tileset_cam->zoom, 1.0);
    EXPECT_EQ(t.e().object_palette_cam->zoom, 1.0);
    EXPECT_EQ(t.e().ui_cam->zoom, 1.0);
}

struct PanFixture : testing::Test {
    EditorWithTiles t;
    // The pointer is placed before Space and the left button go down, so the step that starts the
    // pan records this position as its origin.
    void start_pan(int x, int y) {
        t.h.move_mouse(x, y);
        t.h.press_key(key::SPACE);
        t.h.press_left();
        t.h.step();
    }
};

// At zoom 2 the scroll moves by minus the pointer's screen movement over the zoom: 30 px right
// gives −15, then 10 px up gives +5.
TEST_F(PanFixture, FirstStepOnlyRecordsThenTheMapFollowsThePointer) {
    t.e().map_cam->zoom = 2.0;
    start_pan(400, 300);
    EXPECT_EQ(t.e().map_cam->scroll.x, 0);
    EXPECT_EQ(t.e().map_cam->scroll.y, 0);
    t.h.move_mouse(430, 300);
    t.h.step();
    EXPECT_EQ(t.e().map_cam->scroll.x, -15);
    EXPECT_EQ(t.e().map_cam->scroll.y, 0);
    t.h.move_mouse(430, 290);
    t.h.step();
    EXPECT_EQ(t.e().map_cam->scroll.x, -15);
    EXPECT_EQ(t.e().map_cam->scroll.y, 5);
}

TEST_F(PanFixture, PaintsNothingAndLosesWheelAndLetterKeys) {
    t.e().tilemap_array[0][0] = 1;
    t.e().update_tilemap();
    // Copied after the edit, so the comparison covers a map that is not all default tiles.
    const editor::Map before = t.e().tilemap_array;
    start_pan(t.e().map_cam->width / 2, 300);  // over the map
    // A wheel turn and a letter key arrive in the same step as a drag across the map. Afterwards
    // the tiles and the zoom are unchanged.
    t.h.wheel(2);
    t.h.press_key('W');
    t.h.move_mouse(470, 310);
    t.h.step();
    EXPECT_EQ(t.e().tilemap_array, before);
    EXPECT_EQ(t.e().map_cam->zoom, 1.0);
}

TEST_F(PanFixture, ReleasingSpaceTurnsTheDragIntoPaintingWithoutAJump) {
    start_pan(100, 100);
    t.h.move_mouse(200, 150);
    t.h.step();
    // At zoom 1, a 100 px drag to the right scrolls by −100.
    EXPECT_EQ(t.e().map_cam->scroll.x, -100);
    t.h.release_key(key::SPACE);
    t.e().current_tiles = {{3}};
    // Taken after the pan has moved the view.
    const test_support::ScreenPoint p = test_support::cell_centre(t.e(), 2, 2);
    t.h.move_mouse(p.x, p.y);
    // The left button is still held, so this step paints tile 3 at cell (2,2).
    t.h.step();
    EXPECT_EQ(t.e().tilemap_array[2][2], 3);
    // Pressing Space again mid-stroke starts a new pan whose first step does not move.
    t.h.press_key(key::SPACE);
    t.h.move_mouse(p.x + 40, p.y);
    t.h.step();
    // Still −100: the painting step left the scroll alone, and the new pan's first step only
    // records the pointer. The next 10 px then scroll by −10.
    EXPECT_EQ(t.e().map_cam->scroll.x, -100);
    t.h.move_mouse(p.x + 50, p.y);
    t.h.step();
    EXPECT_EQ(t.e().map_cam->scroll.x, -110);
}

}  // namespace

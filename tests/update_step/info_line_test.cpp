// The info line: map size, the pointer's cell and map pixel, and the zoom.
#include <gtest/gtest.h>

#include "support/editor_fixtures.h"
#include "support/named_cases.h"

namespace {

using test_support::EditorWithTiles;
using test_support::PrintTo;

struct ZoomTextCase {
    const char* name;
    double zoom;
    const char* text;
};

class ZoomText : public testing::TestWithParam<ZoomTextCase> {};

TEST_P(ZoomText, PrintsAtMostFifteenSignificantDigits) {
    EXPECT_EQ(editor::format_zoom(GetParam().zoom), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomText,
                         testing::Values(ZoomTextCase{"whole 1", 1, "1"}, ZoomTextCase{"plain 1.1", 1.1, "1.1"},
                                         ZoomTextCase{"just over 1.2", 1.2000000000000002, "1.2"},
                                         ZoomTextCase{"just under 1.8", 1.7999999999999998, "1.8"},
                                         ZoomTextCase{"just over 1.9", 1.9000000000000008, "1.9"},
                                         ZoomTextCase{"whole 2", 2, "2"}),
                         test_support::CaseName());

// The pointer stays at the map view's centre, (480, 360), which shows world point
// (480 + scroll.x, 360 + scroll.y) at every zoom; the 16 x 9 map's top-left corner
// lies at world (352, 288). So the map pixel under the pointer is
// (128 + scroll.x, 72 + scroll.y).
struct InfoCase {
    const char* name;
    int wheel_steps;  // turns of +1, each in its own step, before the pointer is placed
    double scroll_x, scroll_y;
    const char* text;
};

class InfoLine : public testing::TestWithParam<InfoCase> {};

TEST_P(InfoLine, ShowsTheCellAndFlooredPixelUnderThePointer) {
    const InfoCase c = GetParam();
    EditorWithTiles t;
    for (int k = 0; k < c.wheel_steps; ++k) {
        t.h.wheel(1);
        t.h.step();
    }
    t.e().map_cam->scroll.set(c.scroll_x, c.scroll_y);
    t.h.move_mouse(480, 360);
    t.h.step();
    EXPECT_EQ(t.e().info_text->text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, InfoLine,
    testing::Values(
        // Map pixel (52.5, -6.25) at zoom 1.2000000000000002.
        InfoCase{"zoomed and scrolled", 2, -75.5, -78.25,
                 "MAP SIZE: 16 x 9 | MOUSE x: 3, y: -1 / x: 52, y: -7 | ZOOM: 1.2"},
        // Map pixel (-2.5, -11.2): negative positions floor towards minus infinity.
        InfoCase{"left of and above the map", 0, -130.5, -83.2,
                 "MAP SIZE: 16 x 9 | MOUSE x: -1, y: -1 / x: -3, y: -12 | ZOOM: 1"},
        InfoCase{"map centre", 0, 0, 0, "MAP SIZE: 16 x 9 | MOUSE x: 8, y: 4 / x: 128, y: 72 | ZOOM: 1"},
        InfoCase{"map centre at zoom 2", 10, 0, 0, "MAP SIZE: 16 x 9 | MOUSE x: 8, y: 4 / x: 128, y: 72 | ZOOM: 2"},
        // The scroll has no bounds: cells and pixels past 32 and 64 bits print exactly.
        InfoCase{"cell past 32 bits", 0, 1e15, -1e15,
                 "MAP SIZE: 16 x 9 | MOUSE x: 62500000000008, y: -62499999999996 / x: 1000000000000128, "
                 "y: -999999999999928 | ZOOM: 1"},
        InfoCase{"pixel past 64 bits", 0, 1e19, -1e19,
                 "MAP SIZE: 16 x 9 | MOUSE x: 625000000000000000, y: -625000000000000000 / x: 10000000000000000000, "
                 "y: -10000000000000000000 | ZOOM: 1"}),
    test_support::CaseName());

TEST(InfoLine, PointerOverTheTilesetViewStillPrintsAMapPosition) {
    EditorWithTiles t;
    t.h.move_mouse(1000, 100);
    t.h.step();
    EXPECT_EQ(t.e().info_text->text(), "MAP SIZE: 16 x 9 | MOUSE x: 40, y: -12 / x: 648, y: -188 | ZOOM: 1");
}

TEST(InfoLine, PiecesGiveTheMapPixelAndCellOfARealPointer) {
    EditorWithTiles t;
    t.h.wheel(3);
    t.h.step();  // zoom 1.3
    t.e().map_cam->scroll.set(-10, 5);
    t.h.move_mouse(100, 650);
    t.h.step();
    // World point: pointer / zoom + the view offset + scroll.
    const double z = 1.3, off_x = 960 * (z - 1) / (2 * z), off_y = 720 * (z - 1) / (2 * z);
    const engine::Point p = t.e().get_mouse_tilemap_pos();
    EXPECT_NEAR(p.x, 100 / z + off_x - 10 - 352, 1e-9);
    EXPECT_NEAR(p.y, 650 / z + off_y + 5 - 288, 1e-9);
    const engine::Point cell = t.e().get_map_coord_from_point(p);  // p is about (-174.3, 300.1)
    EXPECT_EQ(cell.x, -11);
    EXPECT_EQ(cell.y, 18);
}

TEST(InfoLine, ShowsThisStepsZoomButTheMapSizeFromBeforeItsShiftKeys) {
    EditorWithTiles t;
    t.e().tilemap_array[0][0] = 1;  // row 0 not empty: W adds a row
    t.e().update_tilemap();
    t.h.wheel(1);
    t.h.press_key('W');
    t.h.step();
    EXPECT_EQ(t.e().tilemap_height, 10);
    EXPECT_NE(t.e().info_text->text().find("MAP SIZE: 16 x 9 |"), std::string::npos);
    EXPECT_NE(t.e().info_text->text().find("| ZOOM: 1.1"), std::string::npos);
    t.h.step();
    EXPECT_NE(t.e().info_text->text().find("MAP SIZE: 16 x 10 |"), std::string::npos);
}

TEST(InfoLine, KeepsItsTextWhilePanning) {
    EditorWithTiles t;
    t.h.move_mouse(100, 100);
    t.h.step();
    const std::string before = t.e().info_text->text();
    t.h.press_key(engine::key::SPACE);
    t.h.press_left();
    for (int x = 110; x < 200; x += 10) {
        t.h.move_mouse(x, 100);
        t.h.step();
    }
    EXPECT_EQ(t.e().info_text->text(), before);
    t.h.release_key(engine::key::SPACE);
    t.h.release_left();
    t.h.move_mouse(480, 360);
    t.h.step();
    EXPECT_NE(t.e().info_text->text(), before);
}

}  // namespace

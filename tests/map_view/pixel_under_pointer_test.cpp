// The pixel under the pointer shows the cell that the pointer is on, and the pixel
// of its tile that the pointer's map position falls in: the cell the info line
// names and a press there paints. Checked at every pixel of a whole row and a whole
// column of the map view, at every zoom the wheel reaches (1.0 to 2.0 in steps of
// 0.1, both ways), with scrolls holding halves, quarters and other fractions of a
// pixel (as pans at other zooms leave them), for tiles of 1 to 128 pixels, with the
// grid over the tiles. Each pixel of the tileset has a colour of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "support/editor_fixtures.h"
#include "support/named_cases.h"
#include "view_reference.h"

namespace {

using test_support::PrintTo;

struct PointerCase {
    const char* name;
    int tile;
    // The scroll as a multiple of the map's half width and height (which puts its
    // left or right, top or bottom edge at the view's centre), plus a fraction.
    double edge_x, extra_x, edge_y, extra_y;
};

class PixelUnderThePointer : public testing::TestWithParam<PointerCase> {
protected:
    test_support::HeadlessEditor h;
    editor::PlayState& e = h.editor();
    int64_t compared = 0;

    void SetUp() override {
        const int tile = GetParam().tile;
        test_support::show_tileset(h, map_view_test::tiles_of_distinct_pixels(tile), tile);
        // A map a little larger than the view, neighbouring cells of different ids,
        // some empty; row 2 is shorter than row 0 and reads as empty past its end.
        const int columns = 1100 / tile + 3, rows = 800 / tile + 3;
        e.tilemap_array.assign(static_cast<size_t>(rows), editor::TileRow(static_cast<size_t>(columns)));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) e.tilemap_array[r][c] = (c + 2 * r) % 8 == 7 ? 0 : 1 + (c + 2 * r) % 7;
        e.tilemap_array[2].resize(static_cast<size_t>(columns / 2));
        e.update_tilemap();
        h.tap_key('G');  // the grid over the tiles
        e.info_text->visible = e.status_text->visible = false;  // not the view's
        const double half_w = columns * tile * 0.5, half_h = rows * tile * 0.5;
        e.map_cam->scroll.set(GetParam().edge_x * half_w + GetParam().extra_x,
                              GetParam().edge_y * half_h + GetParam().extra_y);
    }

    // The zoom as the wheel left it; the row and column through the view's centre.
    void expect_pixels_under_the_pointer() {
        h.draw();
        const map_view_test::ViewReference reference(h);
        EXPECT_EQ(reference.mismatches([this](int x, int y) { return h.pixel(x, y); }, false, &compared), "")
            << "zoom " << e.map_cam->zoom << ", scroll " << e.map_cam->scroll.x << ", " << e.map_cam->scroll.y;
    }

    void turn_wheel(int delta) {
        h.wheel(delta);
        h.step();
    }
};

TEST_P(PixelUnderThePointer, ShowsTheTilePixelThePointerIsOnAtEveryZoom) {
    expect_pixels_under_the_pointer();
    for (int k = 0; k < 10; ++k) {  // 1.1, 1.2000000000000002, ... 1.9000000000000008, 2
        turn_wheel(1);
        expect_pixels_under_the_pointer();
    }
    for (int k = 0; k < 10; ++k) {  // 1.9, 1.7999999999999998, ... 1
        turn_wheel(-1);
        expect_pixels_under_the_pointer();
    }
    EXPECT_EQ(compared, 21 * (960 + 720));
    RecordProperty("pixels_compared", std::to_string(compared));
}

INSTANTIATE_TEST_SUITE_P(
    Views, PixelUnderThePointer,
    testing::Values(PointerCase{"16 pixel tiles scrolled by halves to the top left corner", 16, -1, 0.5, -1, -0.5},
                    PointerCase{"16 pixel tiles scrolled by quarters to the bottom right corner", 16, 1, 0.25, 1, -0.75},
                    PointerCase{"16 pixel tiles scrolled by thirds", 16, 0, 1.0 / 3, 0, -2.0 / 3},
                    PointerCase{"16 pixel tiles after pans at zooms 1.3 and 1.7", 16, -1, 7 / 1.3, 1, -11 / 1.7},
                    PointerCase{"16 pixel tiles a step below whole pixels", 16, -1, -1e-13, 1, -2e-13},
                    PointerCase{"1 pixel tiles scrolled by halves", 1, -1, 0.5, 1, 0.5},
                    PointerCase{"1 pixel tiles after a pan at zoom 1.3", 1, 1, -7 / 1.3, -1, 3 / 1.3},
                    PointerCase{"7 pixel tiles scrolled by fractions", 7, -1, 0.3, -1, 0.7},
                    PointerCase{"128 pixel tiles scrolled by quarters", 128, 0, 0.25, 1, 0.75},
                    PointerCase{"128 pixel tiles after a pan at zoom 1.1", 128, -1, 13 / 1.1, -1, -5 / 1.1}),
    test_support::CaseName());

}  // namespace

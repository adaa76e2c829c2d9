// The pixel under the pointer shows the cell that the pointer is on: the cell the
// info line names and a press there paints. Checked at every pixel along a row and
// a column across the map, at whole zooms with scrolls of fractions of a pixel
// (left over from a pan at another zoom), where cell edges fall between pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/editor_fixtures.h"
#include "support/named_cases.h"

namespace {

using test_support::EditorWithTiles;
using test_support::PrintTo;
using test_support::tile_colour;

constexpr uint32_t kBackground = 0xFF363543;

struct PointerCase {
    const char* name;
    int wheel_steps;  // 10 reach zoom 2
    double scroll_x, scroll_y;
};

class PixelUnderThePointer : public testing::TestWithParam<PointerCase> {
protected:
    EditorWithTiles t;

    // Neighbouring cells hold different ids, each of its own colour.
    static int32_t id_of(int column, int row) { return 1 + (column + 2 * row) % 7; }

    void SetUp() override {
        editor::PlayState& e = t.e();
        for (size_t row = 0; row < e.tilemap_array.size(); ++row)
            for (size_t column = 0; column < e.tilemap_array[row].size(); ++column)
                e.tilemap_array[row][column] = id_of(static_cast<int>(column), static_cast<int>(row));
        e.update_tilemap();
        e.grid->visible = false;
        for (int k = 0; k < GetParam().wheel_steps; ++k) {
            t.h.wheel(1);
            t.h.step();
        }
        e.map_cam->scroll.set(GetParam().scroll_x, GetParam().scroll_y);
        t.h.draw();
    }

    // What the pixel at (x, y) should show: the colour of the cell the pointer
    // there is on, or the view's background off the map.
    uint32_t colour_for_pointer_at(int x, int y) {
        editor::PlayState& e = t.e();
        t.h.move_mouse(x, y);
        const engine::Point pos = e.get_mouse_tilemap_pos();
        const editor::Cell cell = e.map_cell_at(pos.x, pos.y);
        const bool on_map = cell.x >= 0 && cell.y >= 0 && cell.x < 16 && cell.y < 9;
        return on_map ? tile_colour(id_of(cell.x, cell.y)) : kBackground;
    }

    // The pixels from `from` on, `count` of them, one step of (dx, dy) apart, that
    // show another cell than the pointer's; at most a few are listed.
    std::string mismatches(test_support::ScreenPoint from, int dx, int dy, int count) {
        std::string found;
        int listed = 0;
        for (int k = 0; k < count; ++k) {
            const int x = from.x + k * dx, y = from.y + k * dy;
            if (t.h.pixel(x, y) == colour_for_pointer_at(x, y) || ++listed > 5) continue;
            found += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
        return found;
    }
};

TEST_P(PixelUnderThePointer, ShowsTheCellThePointerIsOn) {
    const test_support::ScreenPoint middle = test_support::cell_centre(t.e(), 7, 4);
    // Across the whole map and past its edges: 16 x 16 cells at zoom 2 at most.
    EXPECT_EQ(mismatches({middle.x - 300, middle.y}, 1, 0, 600), "");
    EXPECT_EQ(mismatches({middle.x, middle.y - 180}, 0, 1, 360), "");
}

INSTANTIATE_TEST_SUITE_P(
    Views, PixelUnderThePointer,
    testing::Values(PointerCase{"zoom 1 whole scroll", 0, 3, -2},
                    PointerCase{"zoom 1 scrolled by halves", 0, 0.5, -0.5},
                    PointerCase{"zoom 1 scrolled by fractions", 0, -15.3, 7.75},
                    PointerCase{"zoom 2 scrolled by quarters", 10, 0.25, -0.75},
                    PointerCase{"zoom 2 scrolled by fractions", 10, 3.1, -2.6}),
    test_support::CaseName());

}  // namespace

#pragma once
// Whether each pixel of the tileset view shows the tile that a press there selects.
//
// The picture names its own pixels: every pixel holds its column and row (modulo
// 2048) in its colour, with two bits set that neither the view's background nor
// the selection outline's black has, so a drawn frame tells which picture pixel
// each screen pixel shows. A press is judged by the pointer arithmetic of the
// tileset view (the view's world point under the pointer, the hit test on the
// picture, the cell under the offset) in `press_cell`, which the tests hold to
// real presses along a row and a column.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "editor/tools/cell_math.h"
#include "support/named_cases.h"
#include "support/painted_picture.h"
#include "tileset_screen.h"

namespace tileset_test {

inline constexpr uint32_t kNamedBits = 0xFF800800;

inline uint32_t pixel_name(int x, int y) {
    return kNamedBits | static_cast<uint32_t>(x & 0x7FF) << 12 | static_cast<uint32_t>(y & 0x7FF);
}

// A picture of w x h pixels, each named by pixel_name.
inline std::shared_ptr<engine::Picture> self_naming_picture(int w, int h) {
    return test_support::painted_picture(w, h, pixel_name);
}

// The whole number congruent to `low` modulo 2048 that lies nearest to `near`.
inline int unwrap(int low, double near) {
    const double base = std::floor((near - low) / 2048 + 0.5) * 2048;
    return static_cast<int>(base) + low;
}

// The tile a press at a game-area pixel selects, by the tileset view's arithmetic;
// nothing where the press misses the picture.
inline std::optional<editor::Cell> press_cell(const editor::PlayState& e, int x, int y) {
    const engine::Point pos = e.tileset_cam->position_in_view(x, y);
    if (!e.tileset->overlaps_point(pos)) return std::nullopt;
    return editor::tileset_cell(pos.x - e.tileset->x, pos.y - e.tileset->y, e.tileset->scale.x, e.tileset->scale.y,
                                static_cast<int>(e.tile_size.x), static_cast<int>(e.tile_size.y));
}

// A picture shown in the 1280 x 720 window's tileset view, 304 view pixels wide.
struct ShownCase {
    std::string name;
    int picture_w, picture_h, tile_w, tile_h;
};
using test_support::PrintTo;

// Scales above and below 1 and at 1, pixel and tile edges between screen pixels,
// and pictures cut at the bottom of the view.
inline const std::vector<ShownCase> kShownCases{
    {"Scale3_04OnePixelTiles", 100, 100, 1, 1},
    {"Scale3_04", 100, 100, 16, 16},
    {"Scale3_04OddTiles", 100, 100, 3, 7},
    // 18 pixels at 304 / 18: 152 view pixels is picture column 9 exactly, yet the
    // cell of 3-pixel tiles there is floor(2.999...) = 2.
    {"TileEdgeOnARoundingOfTheCell", 18, 18, 3, 3},
    {"TallPictureCutAtTheBottom", 100, 200, 5, 5},
    {"Scale1", 304, 500, 16, 16},
    {"Scale1OddTiles", 304, 500, 7, 9},
    {"Scale1_1875", 256, 256, 16, 16},
    {"Scale0_475NonSquareTiles", 640, 800, 5, 7},
    {"Scale0_074", 4096, 64, 1, 1},
    {"Scale0_074WideTiles", 4096, 64, 27, 16},
    {"OnePixelWide", 1, 300, 1, 1},
    {"NarrowerThanOneTile", 8, 40, 16, 16},
};

// The editor with the case's picture shown and its outline hidden (the outline
// covers the picture where it stands), after one step.
inline void show_case(TilesetScreen& screen, const ShownCase& c) {
    screen.e().tile_size.set(c.tile_w, c.tile_h);
    screen.e().show_tileset(self_naming_picture(c.picture_w, c.picture_h));
    screen.h.step();
    screen.e().selection_box->visible = false;
}

struct ShownTiles {
    long compared = 0;        // view pixels looked at
    long showing = 0;         // of those, pixels that show the picture
    long wrong_tile = 0;      // pixels that show another tile than a press there selects
    long press_on_empty = 0;  // pixels that show no picture where a press selects a tile of it
    long shifted = 0;         // pixels that show a picture pixel other than the one under the pointer
};

inline std::ostream& operator<<(std::ostream& out, const ShownTiles& s) {
    return out << s.compared << " pixels compared, " << s.showing << " showing the picture: " << s.wrong_tile
               << " show another tile than a press selects, " << s.press_on_empty
               << " show nothing where a press selects a tile, " << s.shifted
               << " show a picture pixel other than the one under the pointer";
}

// The picture pixel a game-area pixel of the tileset view shows, from its colour;
// nothing where it shows no pixel of the picture.
inline std::optional<editor::Cell> shown_pixel(const editor::PlayState& e, int x, int y, uint32_t colour) {
    if ((colour & kNamedBits) != kNamedBits) return std::nullopt;
    const engine::Point pos = e.tileset_cam->position_in_view(x, y);
    return editor::Cell{unwrap(static_cast<int>(colour >> 12 & 0x7FF), (pos.x - e.tileset->x) / e.tileset->scale.x),
                        unwrap(static_cast<int>(colour & 0x7FF), (pos.y - e.tileset->y) / e.tileset->scale.y)};
}

// The tile that holds a picture pixel.
inline editor::Cell tile_of(const editor::PlayState& e, editor::Cell pixel) {
    return editor::map_cell(pixel.x, pixel.y, static_cast<int>(e.tile_size.x), static_cast<int>(e.tile_size.y));
}

// Compares every pixel of the tileset view, read through `pixel` (0xAARRGGBB of a
// game-area pixel), with a press there.
inline ShownTiles compare_view(const editor::PlayState& e, const std::function<uint32_t(int, int)>& pixel) {
    const engine::Camera& cam = *e.tileset_cam;
    const engine::Picture& picture = e.tileset->pixels();
    ShownTiles out;
    for (int y = cam.y; y < cam.y + cam.height; ++y) {
        for (int x = cam.x; x < cam.x + cam.width; ++x) {
            ++out.compared;
            const std::optional<editor::Cell> press = press_cell(e, x, y);
            const std::optional<editor::Cell> shown = shown_pixel(e, x, y, pixel(x, y));
            if (!shown) {
                // A press beyond the picture's last pixel (a rounding of its drawn width) selects no tile of it.
                if (press && press->x * e.tile_size.x < picture.width && press->y * e.tile_size.y < picture.height)
                    ++out.press_on_empty;
                continue;
            }
            ++out.showing;
            if (!press || tile_of(e, *shown) != *press) ++out.wrong_tile;
            const engine::Point pos = e.tileset_cam->position_in_view(x, y);
            const double exact_x = (pos.x - e.tileset->x) / e.tileset->scale.x;
            const double exact_y = (pos.y - e.tileset->y) / e.tileset->scale.y;
            constexpr double kRounding = 1e-9;
            const auto near = [](int p, double exact) {
                return p == std::floor(exact + kRounding) || p == std::floor(exact - kRounding);
            };
            if (!near(shown->x, exact_x) || !near(shown->y, exact_y)) ++out.shifted;
        }
    }
    return out;
}

}  // namespace tileset_test

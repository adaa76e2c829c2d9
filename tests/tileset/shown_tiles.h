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

#include "editor/tools/cell_math.h"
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

// Compares every pixel of the tileset view, read through `pixel` (0xAARRGGBB of a
// game-area pixel), with a press there.
inline ShownTiles compare_view(const editor::PlayState& e, const std::function<uint32_t(int, int)>& pixel) {
    const engine::Camera& cam = *e.tileset_cam;
    const engine::Picture& picture = e.tileset->pixels();
    const double s = e.tileset->scale.x;
    const int tw = static_cast<int>(e.tile_size.x), th = static_cast<int>(e.tile_size.y);
    ShownTiles out;
    for (int y = cam.y; y < cam.y + cam.height; ++y) {
        for (int x = cam.x; x < cam.x + cam.width; ++x) {
            ++out.compared;
            const std::optional<editor::Cell> press = press_cell(e, x, y);
            const uint32_t shown = pixel(x, y);
            if ((shown & kNamedBits) != kNamedBits) {
                // A press beyond the picture's last pixel (a rounding of its drawn width) selects no tile of it.
                if (press && press->x * tw < picture.width && press->y * th < picture.height) ++out.press_on_empty;
                continue;
            }
            ++out.showing;
            const engine::Point pos = cam.position_in_view(x, y);
            const double exact_x = (pos.x - e.tileset->x) / s, exact_y = (pos.y - e.tileset->y) / s;
            const int px = unwrap(static_cast<int>(shown >> 12 & 0x7FF), exact_x);
            const int py = unwrap(static_cast<int>(shown & 0x7FF), exact_y);
            if (!press || editor::floor_to_int(static_cast<double>(px) / tw) != press->x ||
                editor::floor_to_int(static_cast<double>(py) / th) != press->y)
                ++out.wrong_tile;
            constexpr double kRounding = 1e-9;
            if (px != std::floor(exact_x + kRounding) && px != std::floor(exact_x - kRounding)) ++out.shifted;
            else if (py != std::floor(exact_y + kRounding) && py != std::floor(exact_y - kRounding)) ++out.shifted;
        }
    }
    return out;
}

}  // namespace tileset_test

#pragma once
// The map view as the pointer's arithmetic says it must look. For each screen
// pixel, the editor's own pointer functions (get_mouse_tilemap_pos, map_cell_at)
// give the map position and cell under it; the tile pixel there (the floor of the
// position less the cell's corner), the grid's pixel at the same place, blended in
// the editor's draw order over the view's background, is the pixel's colour. The
// position's x follows from the pointer's x alone and its y from its y, so the
// pointer is moved along one row and one column of the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/pixel_blend.h"
#include "support/editor_fixtures.h"

namespace map_view_test {

constexpr uint32_t kBackground = 0xFF363543;

// A picture of 4 x 2 tiles of `tile` pixels whose every pixel has a colour of its
// own: the tile's id and the pixel's column and row within the tile.
inline std::shared_ptr<const engine::Picture> tiles_of_distinct_pixels(int tile) {
    auto p = std::make_shared<engine::Picture>();
    p->width = 4 * tile;
    p->height = 2 * tile;
    p->pixels.resize(static_cast<size_t>(p->width) * p->height);
    for (int y = 0; y < p->height; ++y)
        for (int x = 0; x < p->width; ++x) {
            const uint32_t id = static_cast<uint32_t>((y / tile) * 4 + x / tile);
            p->pixels[static_cast<size_t>(y) * p->width + x] =
                0xFF000000u | id << 14 | static_cast<uint32_t>(x % tile) << 7 | static_cast<uint32_t>(y % tile);
        }
    return p;
}

class ViewReference {
public:
    // Reads the editor as it stands: its view, map, tiles and draw order.
    explicit ViewReference(test_support::HeadlessEditor& h) : e_(h.editor()) {
        const engine::Camera& cam = *e_.map_cam;
        const int mid_x = cam.x + cam.width / 2, mid_y = cam.y + cam.height / 2;
        const engine::Mouse& mouse = h.game().mouse;
        const int was_x = mouse.x, was_y = mouse.y;
        for (int x = cam.x; x < cam.x + cam.width; ++x) {
            h.place_pointer(x, mid_y);
            columns_.push_back(place(e_.get_mouse_tilemap_pos().x, true));
        }
        for (int y = cam.y; y < cam.y + cam.height; ++y) {
            h.place_pointer(mid_x, y);
            rows_.push_back(place(e_.get_mouse_tilemap_pos().y, false));
        }
        h.place_pointer(was_x, was_y);
        const auto grid_at = std::find(e_.members.begin(), e_.members.end(), e_.grid.get());
        const auto layer_at = std::find(e_.members.begin(), e_.members.end(), e_.tilemap.get());
        grid_above_ = grid_at > layer_at;
    }

    // The colour of the view's pixel (x, y), counted from the view's top-left corner.
    uint32_t at(int x, int y) const {
        const Place column = columns_[static_cast<size_t>(x)], row = rows_[static_cast<size_t>(y)];
        uint32_t colour = kBackground;
        if (!grid_above_) colour = grid_over(colour, column, row);
        colour = tile_over(colour, column, row);
        if (grid_above_) colour = grid_over(colour, column, row);
        return colour;
    }

    // Every pixel of the view for which `shown` differs from the reference, the first
    // few of them named; empty when they all agree. `compared` counts the pixels.
    std::string mismatches(const std::function<uint32_t(int, int)>& shown, bool whole_view, int64_t* compared) const {
        std::string found;
        int count = 0;
        auto check = [&](int x, int y) {
            if (compared) ++*compared;
            const uint32_t want = at(x, y), got = shown(x, y) | 0xFF000000u;
            if ((want | 0xFF000000u) == got) return;
            if (++count <= 5) {
                char text[96];
                std::snprintf(text, sizeof text, " (%d, %d) shows %08X, not %08X;", x, y, got, want | 0xFF000000u);
                found += text;
            }
        };
        const int w = static_cast<int>(columns_.size()), h = static_cast<int>(rows_.size());
        if (whole_view) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) check(x, y);
        } else {
            for (int x = 0; x < w; ++x) check(x, h / 2);
            for (int y = 0; y < h; ++y) check(w / 2, y);
        }
        return count == 0 ? "" : std::to_string(count) + " pixels differ:" + found;
    }

private:
    struct Place {
        int cell = 0;   // the pointer's column or row
        int pixel = 0;  // within the cell's tile
    };

    Place place(double map_position, bool horizontal) const {
        const int tile = horizontal ? e_.tilemap->tile_width : e_.tilemap->tile_height;
        const editor::Cell cell = horizontal ? e_.map_cell_at(map_position, 0) : e_.map_cell_at(0, map_position);
        const int index = horizontal ? cell.x : cell.y;
        const double within = std::floor(map_position - static_cast<double>(index) * tile);
        return {index, static_cast<int>(std::clamp(within, 0.0, tile - 1.0))};
    }

    uint32_t grid_over(uint32_t below, Place column, Place row) const {
        const engine::Tilemap& grid = *e_.grid;
        if (!grid.visible || column.cell < 0 || row.cell < 0 || column.cell > e_.tilemap_width ||
            row.cell > e_.tilemap_height)
            return below;
        const engine::Picture& picture = *grid.graphic();
        const uint32_t pixel = picture.pixels[static_cast<size_t>(row.pixel) * picture.width + column.pixel];
        const auto alpha = static_cast<uint8_t>(std::lround(grid.alpha * 255));
        return engine::blend_over(engine::faded(pixel, alpha), below);
    }

    uint32_t tile_over(uint32_t below, Place column, Place row) const {
        const engine::Tilemap& layer = *e_.tilemap;
        if (!layer.visible || column.cell < 0 || row.cell < 0 || column.cell >= e_.tilemap_width ||
            row.cell >= e_.tilemap_height)
            return below;
        const editor::TileRow& ids = e_.tilemap_array[static_cast<size_t>(row.cell)];
        const int32_t id = static_cast<size_t>(column.cell) < ids.size() ? ids[static_cast<size_t>(column.cell)] : 0;
        const engine::Picture& picture = *layer.graphic();
        const int per_row = picture.width / layer.tile_width;
        if (id < 1 || id >= per_row * (picture.height / layer.tile_height)) return below;
        const int x = (id % per_row) * layer.tile_width + column.pixel;
        const int y = (id / per_row) * layer.tile_height + row.pixel;
        return engine::blend_over(picture.pixels[static_cast<size_t>(y) * picture.width + x], below);
    }

    editor::PlayState& e_;
    std::vector<Place> columns_, rows_;
    bool grid_above_ = false;
};

}  // namespace map_view_test

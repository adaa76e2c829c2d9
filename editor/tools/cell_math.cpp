/*
 * Turns pixel offsets into map cells, tileset cells and tileset picture pixels. Each goes through
 * floor_to_int, which floors and then saturates to the int range instead of casting an
 * out-of-range double.
 */
#include "editor/tools/cell_math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace editor {

int floor_to_int(double value) {
    if (std::isnan(value)) return 0;
    const double floored = std::floor(value);
    if (floored <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (floored >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(floored);
}

Cell map_cell(double x, double y, int tile_width, int tile_height) {
    return {floor_to_int(x / tile_width), floor_to_int(y / tile_height)};
}

namespace {

// The tileset column (row) under an offset along one axis.
int tileset_index(double d, double scale, int tile) { return floor_to_int(d / (scale * tile)); }

}  // namespace

Cell tileset_cell(double dx, double dy, double scale_x, double scale_y, int tile_width, int tile_height) {
    return {tileset_index(dx, scale_x, tile_width), tileset_index(dy, scale_y, tile_height)};
}

int tileset_pixel(double d, double scale, int tile) {
    const int64_t pixel = floor_to_int(d / scale);
    // With a tile size of 0 or less there is no tile to hold to, so the unheld pixel is returned.
    if (tile <= 0) return static_cast<int>(pixel);
    const int64_t cell = tileset_index(d, scale, tile);
    // For d = 50, scale 2 and tile 16, the pixel is 25 and the cell is 1. The pixel is held to 16
    // .. 31 and stays 25. The 64-bit bounds keep cell * tile + tile - 1 from overflowing.
    const int64_t held = std::clamp(pixel, cell * tile, cell * tile + tile - 1);
    return static_cast<int>(std::clamp<int64_t>(held, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace editor

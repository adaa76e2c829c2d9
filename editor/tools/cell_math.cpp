#include "editor/tools/cell_math.h"

#include <cmath>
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

Cell tileset_cell(double dx, double dy, double scale_x, double scale_y, int tile_width, int tile_height) {
    return {floor_to_int(dx / (scale_x * tile_width)), floor_to_int(dy / (scale_y * tile_height))};
}

}  // namespace editor

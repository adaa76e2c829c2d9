#pragma once
// From a position in pixels to the cell under it.
#include "editor/tools/cell.h"

namespace editor {

// floor(value) as an int, held to the int range; NaN gives 0.
int floor_to_int(double value);

// The map cell under a map position (pixels from the map's drawn top-left corner):
// column = floor(x / tile_width), row = floor(y / tile_height).
Cell map_cell(double x, double y, int tile_width, int tile_height);

// The tileset cell under an offset from the picture's top-left corner, in view
// pixels, with the picture shown at scale (scale_x, scale_y):
// column = floor(dx / (scale_x * tile_width)), the product taken first; rows likewise.
Cell tileset_cell(double dx, double dy, double scale_x, double scale_y, int tile_width, int tile_height);

}  // namespace editor

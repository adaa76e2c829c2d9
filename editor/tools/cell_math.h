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

// The picture pixel to show at an offset d (view pixels) from the tileset picture's
// edge, along one axis: floor(d / scale), held within the tile that tileset_cell
// gives for the same offset, so that it always lies in the tile a press there
// selects (the two quotients can round to different sides of a tile's edge).
int tileset_pixel(double d, double scale, int tile);

}  // namespace editor

#pragma once
// Painting one tile picked at random from the selection.
#include <functional>

#include "editor/tools/tile_rows.h"

namespace editor {

// Draws exactly two numbers from `random` (uniform in [0, 1)): the first picks the
// row of `tiles`, the second the position in it, counted by the length of row 0; a
// position past the end of a shorter row gives 0. The id goes into array[y][x],
// lengthening a shorter row. A cell outside the map is not written (the two numbers
// are drawn all the same); numbers outside [0, 1) are held to the nearest tile.
void paint_random(Map& array, const Selection& tiles, int x, int y, const std::function<double()>& random);

// The id that the two numbers pick from `tiles`; 0 for a selection without rows.
int32_t pick_random_tile(const Selection& tiles, double row_draw, double column_draw);

}  // namespace editor

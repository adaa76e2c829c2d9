#pragma once
// The stamp: lays a block of tiles into the map with its top-left tile on one cell.
#include "editor/tools/tile_rows.h"

namespace editor {

// Writes tiles[j][i] into array[y + j][x + i] for every tile of the block, 0 included
// (so empty tiles in the block erase). Cells right of the map (column >= length of
// row 0) or below it are skipped; writing past the end of a shorter row lengthens it.
// Cells left of or above the map (negative positions) are skipped as well.
void paint_to_array(Map& array, const Selection& tiles, int x, int y);

}  // namespace editor

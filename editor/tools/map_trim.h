#pragma once
// Trimming empty border lines off the map.
#include "editor/tools/tile_rows.h"

namespace editor {

// Removes empty lines (every cell's id 0 or less) from the four borders, in the
// order top, bottom, left, right; each side stops at its first line holding an id
// above 0, so empty lines inside the map stay. A row is empty when all its cells
// are, also those past the width of row 0 (rows read from a file may differ in
// length): no tile is ever removed. Columns are the first or the last cell of every
// row; a row without cells counts as empty there and stays without cells. The map
// keeps at least one row, and row 0 at least one cell. A map without rows is left
// as it is.
void trim(Map& map);

}  // namespace editor

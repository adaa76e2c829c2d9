#pragma once
// Arithmetic of the tile selection on the tileset grid.
//
// A selection made on the tileset is a block of h rows of w ids: within a row the
// ids rise by 1 from left to right, from one row to the next by the tileset's
// width in tiles. The first id of the first row fixes where the block lies.
//
// A tileset width of 0 or less (a picture narrower than one tile) holds no whole
// tile: the origin is then column 0, row 0 and every offset is refused.
#include "editor/tools/cell.h"
#include "editor/tools/tile_rows.h"

namespace editor {

// The block between the anchor cell `down` and the pointer's cell `up`, corners
// included; the order of the two cells does not matter.
Selection selection_block(Cell down, Cell up, int tileset_width_in_tiles);

// Where the block lies: from its first id (0 when row 0 has none), the column is the
// remainder by the width (carrying the sign of the id) and the row the floor of the
// quotient.
Cell selection_origin(const Selection& tiles, int tileset_width_in_tiles);

// Moves every id by d when the block stays on the grid. A step of +1 or -1 is judged
// as horizontal: refused when the block's right edge would pass the last column or
// its left edge column 0. Any other step is judged as vertical by room for one row:
// refused when the block would pass the last row (d > 0) or row 0 (d <= 0). Returns
// false, with nothing changed, when the step is refused or the block has no rows.
bool offset_selection(Selection& tiles, int d, int tileset_width_in_tiles, int tileset_height_in_tiles);

}  // namespace editor

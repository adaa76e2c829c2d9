#pragma once
// Shifting the map's contents towards one edge.
//
// Each operation tests the border line on its side; a cell is empty when its id is
// 0 or less, and a position past the end of a shorter row reads as 0. When the line
// is empty, the contents move one cell towards that side and the empty line wraps
// round to the opposite side (the size stays). Otherwise a new line of 0s is added
// on the opposite side and the map grows by one line. `tilemap_width` is the width
// the editor last took from row 0; a negative width counts as 0. A map without rows
// is left as it is.
#include "editor/tools/tile_rows.h"

namespace editor {

// Tests cells 0 .. tilemap_width - 1 of row 0; a new row holds tilemap_width cells.
void push_up(Map& map, int tilemap_width);
// Tests cells 0 .. tilemap_width - 1 of the last row; a new row holds tilemap_width cells.
void push_down(Map& map, int tilemap_width);
// Tests the first cell of every row. A row without cells counts as empty and gets one new cell.
void push_left(Map& map, int tilemap_width);
// Tests the last cell of every row. A row without cells counts as empty and gets one new cell.
void push_right(Map& map, int tilemap_width);

// True when cells 0 .. width - 1 of `row` are all empty.
bool row_is_empty(const TileRow& row, int width);

inline bool is_empty_id(int32_t id) { return id <= 0; }

}  // namespace editor

#pragma once
// The flood fill.
#include "editor/tools/cell.h"
#include "editor/tools/tile_rows.h"

namespace editor {

// Fills the region of the start cell (x, y) with the pattern `tiles` laid around it.
//
// The target is the start cell's id (0 when x lies past the end of its row). The
// region is every cell reachable from the start cell by steps left, right, up and
// down over cells that held the target before the fill, within columns 0 .. W - 1
// (W = length of row 0) and rows 0 .. H - 1. A cell (cx, cy) of the region receives
// tiles[|(cy - y) rem SH|][|(cx - x) rem SW|] (truncating remainder; SW = length of
// pattern row 0, SH = pattern rows; 0 past the end of a shorter pattern row), so the
// pattern repeats right of and below the start cell and is mirrored left of and
// above it. Writing past the end of a shorter map row lengthens it up to the cell
// written; cells of a longer row at columns W and beyond never change.
//
// Works span by span without recursion, in time proportional to the region. Returns
// the smallest rectangle holding every cell written. A start cell outside the map,
// or a pattern without rows or with an empty row 0, writes nothing.
CellRect fill(Map& array, const Selection& tiles, int x, int y);

}  // namespace editor

#pragma once
// Rows of tile ids: the shape of a Map and of a Selection.
//
// A position past the end of a row reads as 0 (empty); writing past the end of a
// row lengthens it, the cells between its old end and the written cell holding 0.
// Every tool takes the map's width from the length of row 0. Only a map file can
// bring rows of different lengths.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace editor {

using TileRow = std::vector<int32_t>;
using TileRows = std::vector<TileRow>;
using Map = TileRows;        // [row][column], top to bottom, left to right
using Selection = TileRows;  // a non-empty rectangular block of tile ids

inline int32_t read_cell(const TileRow& row, int64_t column) {
    return column >= 0 && static_cast<uint64_t>(column) < row.size() ? row[static_cast<size_t>(column)] : 0;
}

inline void write_cell(TileRow& row, int64_t column, int32_t id) {
    if (static_cast<uint64_t>(column) >= row.size()) row.resize(static_cast<size_t>(column) + 1, 0);
    row[static_cast<size_t>(column)] = id;
}

inline int row0_width(const TileRows& rows) { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }

}  // namespace editor

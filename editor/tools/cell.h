#pragma once
// A cell of the map or of the tileset, counted in whole tiles from the top-left corner.

namespace editor {

struct Cell {
    int x = 0;  // column
    int y = 0;  // row

    friend bool operator==(const Cell&, const Cell&) = default;
};

// A rectangle of cells; empty when width or height is 0.
struct CellRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

}  // namespace editor

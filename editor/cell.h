#pragma once

namespace editor {

// A cell of the map or of the tileset: column x, row y.
struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
};

}  // namespace editor

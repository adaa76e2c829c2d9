/*
 * Shifts map contents one cell toward an edge. It rotates when the border line is empty, and
 * otherwise adds a line of 0s on the opposite side. Up and down test only the first tilemap_width
 * cells of one row. Left and right test the border cell of every row and act on all rows together.
 */
#include "editor/tools/map_shift.h"

#include <algorithm>

namespace editor {

bool row_is_empty(const TileRow& row, int width) {
    // The test stops at the row's length, so a short row's missing cells count as empty.
    const size_t tested = std::min(row.size(), static_cast<size_t>(std::max(width, 0)));
    return std::all_of(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(tested), is_empty_id);
}

void push_up(Map& map, int tilemap_width) {
    if (map.empty()) return;
    if (row_is_empty(map.front(), tilemap_width)) {
        std::rotate(map.begin(), map.begin() + 1, map.end());
    } else {
        map.emplace_back(static_cast<size_t>(std::max(tilemap_width, 0)), 0);
    }
}

void push_down(Map& map, int tilemap_width) {
    if (map.empty()) return;
    if (row_is_empty(map.back(), tilemap_width)) {
        std::rotate(map.begin(), map.end() - 1, map.end());
    } else {
        map.emplace(map.begin(), static_cast<size_t>(std::max(tilemap_width, 0)), 0);
    }
}

void push_left(Map& map, int /*tilemap_width*/) {
    const bool empty = std::all_of(map.begin(), map.end(), [](const TileRow& row) {
        return row.empty() || is_empty_id(row.front());
    });
    for (TileRow& row : map) {
        // A row without cells cannot rotate, so it gets a 0 on either branch. Other rows rotate
        // only when every row's first cell is empty.
        if (empty && !row.empty()) {
            std::rotate(row.begin(), row.begin() + 1, row.end());
        } else {
            row.push_back(0);
        }
    }
}

void push_right(Map& map, int /*tilemap_width*/) {
    const bool empty = std::all_of(map.begin(), map.end(), [](const TileRow& row) {
        return row.empty() || is_empty_id(row.back());
    });
    for (TileRow& row : map) {
        if (empty && !row.empty()) {
            std::rotate(row.begin(), row.end() - 1, row.end());
        } else {
            row.insert(row.begin(), 0);
        }
    }
}

}  // namespace editor

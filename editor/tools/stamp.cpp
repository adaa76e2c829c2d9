/*
 * Copies a block of tile ids into the map at an offset, skipping every cell that falls outside the
 * map's height or row 0's width.
 */
#include "editor/tools/stamp.h"

#include <cstddef>

namespace editor {

void paint_to_array(Map& array, const Selection& tiles, int x, int y) {
    const int64_t width = row0_width(array);
    const int64_t height = static_cast<int64_t>(array.size());
    for (size_t j = 0; j < tiles.size(); ++j) {
        const int64_t row = int64_t{y} + static_cast<int64_t>(j);
        // Rows only grow with j, so once one is below the map all later ones are too.
        if (row >= height) return;
        if (row < 0) continue;
        const TileRow& block_row = tiles[j];
        for (size_t i = 0; i < block_row.size(); ++i) {
            const int64_t column = int64_t{x} + static_cast<int64_t>(i);
            if (column < 0 || column >= width) continue;
            write_cell(array[static_cast<size_t>(row)], column, block_row[i]);
        }
    }
}

}  // namespace editor

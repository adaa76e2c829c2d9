/*
 * Builds, locates and shifts tile selections as blocks of ids on a tileset grid; offset_selection
 * reads the block's place back from its first id through selection_origin.
 */
#include "editor/tools/tileset_selection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace editor {
namespace {

int32_t first_id(const Selection& tiles) {
    return tiles.empty() || tiles[0].empty() ? 0 : tiles[0][0];
}

// Adds without signed overflow; ids of a selection made on the grid never come near it.
int32_t add_wrapping(int32_t id, int d) {
    return static_cast<int32_t>(static_cast<uint32_t>(id) + static_cast<uint32_t>(d));
}

}  // namespace

Selection selection_block(Cell down, Cell up, int tileset_width_in_tiles) {
    const int64_t left = std::min(down.x, up.x);
    const int64_t top = std::min(down.y, up.y);
    // The sizes are worked out in 64 bits so the difference of two int coordinates cannot
    // overflow; cells (5,2) and (3,4) give left 3, top 2 and a 3 by 3 block.
    const int64_t width = std::abs(int64_t{down.x} - up.x) + 1;
    const int64_t height = std::abs(int64_t{down.y} - up.y) + 1;
    Selection block(static_cast<size_t>(height), TileRow(static_cast<size_t>(width)));
    for (int64_t j = 0; j < height; ++j) {
        for (int64_t i = 0; i < width; ++i) {
            // Example: on a tileset 10 wide with top 2 and left 3, the first id is 2*10+3 = 23 and
            // the next row begins at 33.
            const int64_t id = (top + j) * tileset_width_in_tiles + left + i;
            block[static_cast<size_t>(j)][static_cast<size_t>(i)] = static_cast<int32_t>(id);
        }
    }
    return block;
}

Cell selection_origin(const Selection& tiles, int tileset_width_in_tiles) {
    if (tileset_width_in_tiles <= 0) return {};
    const int32_t first = first_id(tiles);
    const double row = std::floor(static_cast<double>(first) / tileset_width_in_tiles);
    return {first % tileset_width_in_tiles, static_cast<int>(row)};
}

bool offset_selection(Selection& tiles, int d, int tileset_width_in_tiles, int tileset_height_in_tiles) {
    if (tileset_width_in_tiles <= 0 || tiles.empty()) return false;
    const Cell origin = selection_origin(tiles, tileset_width_in_tiles);
    const int64_t width = static_cast<int64_t>(tiles[0].size());
    const int64_t height = static_cast<int64_t>(tiles.size());
    const int64_t step = d;
    if (std::abs(step) == 1) {
        // Example: a block 3 wide at column 6 of a 10-wide tileset passes step +1 because 3+6+1 =
        // 10; at column 7 the sum would be 11 and the step is refused.
        if (width + origin.x + step > tileset_width_in_tiles || origin.x + step < 0) return false;
    } else {
        // Only the sign of a vertical step counts, so any d other than +1 or -1 checks room for
        // one row, whatever its size.
        const int64_t e = step > 0 ? 1 : -1;
        if (e + height + origin.y > tileset_height_in_tiles || e + origin.y < 0) return false;
    }
    for (TileRow& row : tiles) {
        for (int32_t& id : row) id = add_wrapping(id, d);
    }
    return true;
}

}  // namespace editor

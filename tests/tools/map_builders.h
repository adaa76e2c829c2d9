/*
 * Builds zero-filled maps whose rows all have the same width, and such maps with a few tiles
 * placed.
 */
#pragma once
// Small maps for the tool tests.
#include <initializer_list>

#include "editor/tools/tile_rows.h"

namespace editor::test {

// Listed column first, so {4, 3, 1} puts id 1 in row 3, column 4.
struct PlacedTile {
    int column;
    int row;
    int32_t id;
};

inline Map empty_map(int width, int height) {
    return Map(static_cast<size_t>(height), TileRow(static_cast<size_t>(width), 0));
}

inline Map map_with(int width, int height, std::initializer_list<PlacedTile> tiles) {
    Map map = empty_map(width, height);
    for (const PlacedTile& tile : tiles) map[static_cast<size_t>(tile.row)][static_cast<size_t>(tile.column)] = tile.id;
    return map;
}

}  // namespace editor::test

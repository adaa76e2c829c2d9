/*
 * Picks one tile of a selection from two random numbers and paints it into one map cell; both
 * picks turn a number into an index the same way.
 */
#include "editor/tools/random_paint.h"

#include <cmath>

namespace editor {
namespace {

// floor(count * draw), held to 0 .. count - 1 (count >= 1).
size_t scaled_index(size_t count, double draw) {
    // Example: count 3 and draw 0.7 give floor(2.1) = 2; a draw of 1.0 gives 3, which is held to 2
    // below.
    const double scaled = std::floor(static_cast<double>(count) * draw);
    if (!(scaled >= 0.0)) return 0;  // negative or NaN
    if (scaled >= static_cast<double>(count)) return count - 1;
    return static_cast<size_t>(scaled);
}

}  // namespace

int32_t pick_random_tile(const Selection& tiles, double row_draw, double column_draw) {
    if (tiles.empty()) return 0;
    const TileRow& source = tiles[scaled_index(tiles.size(), row_draw)];
    const size_t width = tiles[0].size();
    const size_t column = width == 0 ? 0 : scaled_index(width, column_draw);
    return read_cell(source, static_cast<int64_t>(column));
}

void paint_random(Map& array, const Selection& tiles, int x, int y, const std::function<double()>& random) {
    // Both numbers are drawn before the bounds check, so every call uses exactly two from the
    // source.
    const double row_draw = random();
    const double column_draw = random();
    if (x < 0 || y < 0 || x >= row0_width(array) || static_cast<size_t>(y) >= array.size()) return;
    write_cell(array[static_cast<size_t>(y)], x, pick_random_tile(tiles, row_draw, column_draw));
}

}  // namespace editor

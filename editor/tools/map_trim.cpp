#include "editor/tools/map_trim.h"

#include <algorithm>
#include <limits>

#include "editor/tools/map_shift.h"  // is_empty_id

namespace editor {
namespace {

constexpr size_t no_limit = std::numeric_limits<size_t>::max();

// Every cell of the row, also past the width of row 0: a row read from a file may
// be longer, and its tiles there are kept.
bool all_cells_empty(const TileRow& row) { return std::all_of(row.begin(), row.end(), is_empty_id); }

// How many rows the top phase removes: leading empty rows, at most all but one.
size_t empty_rows_at_top(const Map& map) {
    size_t count = 0;
    while (count + 1 < map.size() && all_cells_empty(map[count])) ++count;
    return count;
}

size_t empty_rows_at_bottom(const Map& map) {
    size_t count = 0;
    while (count + 1 < map.size() && all_cells_empty(map[map.size() - 1 - count])) ++count;
    return count;
}

// Empty cells at the front of a row; no_limit when the whole row is empty, since
// such a row keeps reading as empty once its cells run out.
size_t leading_empty(const TileRow& row) {
    const auto first_tile = std::find_if_not(row.begin(), row.end(), is_empty_id);
    return first_tile == row.end() ? no_limit : static_cast<size_t>(first_tile - row.begin());
}

size_t trailing_empty(const TileRow& row) {
    const auto last_tile = std::find_if_not(row.rbegin(), row.rend(), is_empty_id);
    return last_tile == row.rend() ? no_limit : static_cast<size_t>(last_tile - row.rbegin());
}

// How many columns a side phase removes: the fewest empty cells on that side of any
// row, at most all but one cell of row 0.
template <typename CountEmpty>
size_t empty_columns(const Map& map, CountEmpty count_empty) {
    size_t count = map[0].empty() ? 0 : map[0].size() - 1;
    for (const TileRow& row : map) count = std::min(count, count_empty(row));
    return count;
}

void remove_front_cells(Map& map, size_t count) {
    for (TileRow& row : map) row.erase(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(std::min(count, row.size())));
}

void remove_back_cells(Map& map, size_t count) {
    for (TileRow& row : map) row.resize(row.size() - std::min(count, row.size()));
}

}  // namespace

void trim(Map& map) {
    if (map.empty()) return;
    map.erase(map.begin(), map.begin() + static_cast<std::ptrdiff_t>(empty_rows_at_top(map)));
    map.resize(map.size() - empty_rows_at_bottom(map));
    remove_front_cells(map, empty_columns(map, leading_empty));
    remove_back_cells(map, empty_columns(map, trailing_empty));
}

}  // namespace editor

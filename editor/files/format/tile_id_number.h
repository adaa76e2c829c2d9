#pragma once
// Tile ids as a map file writes them: any JSON number that is a whole number
// from -2147483648 to 2147483647, however it is written: 7, -0, 1.0, 2e0, 0.5e1,
// 21474836470e-1. 1.5, 1e10 and 0.1e-2147483648 are no ids.
#include <cstdint>
#include <optional>
#include <string_view>

namespace editor {

// `number` is a checked JSON number token. Exact: no floating point is involved.
std::optional<int32_t> tile_id_from_number(std::string_view number);

}  // namespace editor

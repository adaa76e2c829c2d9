#pragma once
// Turns a map into the text of a map file.
//
// The text is compact JSON with exactly two members, "data" first:
//   {"data":[[0,5,0],[12,0,1]],"tileset":"grass.png"}
// Ids are decimal, negative ones with a leading "-". No byte-order mark, no
// line break at the end. In the name, `"` `\` and the five control characters
// with a short escape are written as \" \\ \b \f \n \r \t, every other byte
// below 0x20 as \u00XX (upper-case hex), and every other byte as it is, so
// non-ASCII names and names with invalid UTF-8 bytes read back unchanged.
#include <string>
#include <string_view>

#include "editor/tools/tile_rows.h"

namespace editor {

// The rows are written exactly as given (ragged rows and an empty list included).
std::string map_to_json(const TileRows& rows, std::string_view tileset);

}  // namespace editor

#pragma once
// Checks values that nobody reads: the whole grammar, iteratively. Nesting
// costs one bit of heap per open list or object, never stack.
#include <vector>

#include "editor/files/format/json_cursor.h"

namespace editor::json {

// The lists and objects open around the cursor, outermost first: true for an object.
using OpenContainers = std::vector<bool>;

// Checks one value; the cursor stands on its first byte and ends just past it.
bool skip_value(Cursor& cursor);

// Checks the rest of the containers in `open`, the cursor standing just past one
// of their values; it ends just past the outermost one's closing bracket.
bool skip_rest(Cursor& cursor, OpenContainers open);

}  // namespace editor::json

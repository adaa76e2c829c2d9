#pragma once
// What the text of a string or value stands for.
#include <string>
#include <string_view>

#include "editor/files/format/json_cursor.h"

namespace editor::json {

// Reads a string from its opening quote, checked as scan_string checks it, and
// appends the bytes it stands for: escapes decoded, every other byte unchanged.
// A \u escape becomes UTF-8; a surrogate pair becomes its one character, and a
// surrogate without its partner is encoded on its own, in three bytes.
bool read_string(Cursor& cursor, std::string& out);

// A scanned value's text without the white space outside its strings.
std::string compact_text(std::string_view value);

}  // namespace editor::json

#pragma once
// What the text of a checked string or value stands for.
#include <string>
#include <string_view>

namespace editor::json {

// Appends the bytes a string's content stands for (the content between its
// quotes, already scanned): escapes decoded, every other byte unchanged. A \u
// escape becomes UTF-8; a surrogate pair becomes its one character, and a
// surrogate without its partner is encoded on its own, in three bytes.
void append_unescaped(std::string_view content, std::string& out);

// A scanned value's text without the white space outside its strings.
std::string compact_text(std::string_view value);

}  // namespace editor::json

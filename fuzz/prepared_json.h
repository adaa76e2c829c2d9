#pragma once
// A JSON value the map reader accepted, made ready for simdjson, which takes
// strict RFC 8259 in UTF-8 only and numbers only within double's range.
#include <string>
#include <string_view>

namespace fuzz_support {

struct PreparedJson {
    std::string text;            // raw control bytes in strings as \u00XX, lone surrogate escapes as \uFFFD
    std::string numbers_zeroed;  // the same with every number written 0
    bool strings_changed = false;  // a lone surrogate or a byte of invalid UTF-8 was replaced
    bool numbers_follow_grammar = true;
};

// `value` is the text of one value the reader took: its strings and number
// tokens are found by quotes and backslashes alone.
PreparedJson prepare_json(std::string_view value);

// RFC 8259's number grammar, checked on its own: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool is_json_number(std::string_view token);

// The length of the longest number at the start of `text` (0 when none).
size_t longest_json_number(std::string_view text);

}  // namespace fuzz_support

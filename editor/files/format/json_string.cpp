#include "editor/files/format/json_string.h"

#include <cstdint>

#include "editor/files/format/json_cursor.h"

namespace editor::json {
namespace {

uint32_t hex_value(std::string_view four) {
    uint32_t value = 0;
    for (char c : four) {
        const uint32_t digit = is_digit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
        value = value * 16 + digit;
    }
    return value;
}

void append_utf8(uint32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool is_high_surrogate(uint32_t code) { return code >= 0xD800 && code <= 0xDBFF; }
bool is_low_surrogate(uint32_t code) { return code >= 0xDC00 && code <= 0xDFFF; }

// The \u escape at `at` (its backslash); returns how many bytes it took: 6, or
// 12 for a surrogate pair.
size_t append_unicode_escape(std::string_view content, size_t at, std::string& out) {
    const uint32_t code = hex_value(content.substr(at + 2, 4));
    const size_t next = at + 6;
    if (is_high_surrogate(code) && content.substr(next, 2) == "\\u") {
        const uint32_t low = hex_value(content.substr(next + 2, 4));
        if (is_low_surrogate(low)) {
            append_utf8(0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00), out);
            return 12;
        }
    }
    append_utf8(code, out);
    return 6;
}

char short_escape(char c) {
    switch (c) {
        case 'b': return '\b';
        case 'f': return '\f';
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        default: return c;  // " \ /
    }
}

}  // namespace

void append_unescaped(std::string_view content, std::string& out) {
    size_t at = 0;
    while (at < content.size()) {
        const size_t backslash = content.find('\\', at);
        out.append(content.substr(at, backslash - at));
        if (backslash == std::string_view::npos) return;
        if (content[backslash + 1] == 'u') {
            at = backslash + append_unicode_escape(content, backslash, out);
        } else {
            out += short_escape(content[backslash + 1]);
            at = backslash + 2;
        }
    }
}

std::string compact_text(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    bool in_string = false;
    for (size_t at = 0; at < value.size(); ++at) {
        const char c = value[at];
        if (in_string) {
            out += c;
            if (c == '\\') out += value[++at];
            if (c == '"') in_string = false;
        } else if (!is_space(c)) {
            out += c;
            in_string = c == '"';
        }
    }
    return out;
}

}  // namespace editor::json

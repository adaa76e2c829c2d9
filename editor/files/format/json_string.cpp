#include "editor/files/format/json_string.h"

#include <cstdint>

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

// Writes a code point as UTF-8 (a surrogate on its own in three bytes); returns the byte past it.
char* put_utf8(uint32_t code, char* out) {
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (code >> 18));
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

bool is_high_surrogate(uint32_t code) { return code >= 0xD800 && code <= 0xDBFF; }
bool is_low_surrogate(uint32_t code) { return code >= 0xDC00 && code <= 0xDFFF; }

// The checked \u escape at `backslash`, and the one after it when the two make a
// surrogate pair, written to `out` (4 bytes at most). Returns the byte past what
// it took, or null.
const char* read_unicode_escape(Cursor& cursor, const char* backslash, char*& out) {
    const uint32_t code = hex_value(std::string_view(backslash + 2, 4));
    const char* next = backslash + 6;
    if (is_high_surrogate(code) && next[0] == '\\' && next[1] == 'u') {
        const char* past = scan_escape(cursor, next);
        if (past == nullptr) return nullptr;
        const uint32_t low = hex_value(std::string_view(next + 2, 4));
        if (is_low_surrogate(low)) {
            out = put_utf8(0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00), out);
            return past;
        }
    }
    out = put_utf8(code, out);
    return next;
}

// The byte a two-byte escape stands for, or 0 when the escape is no such one.
char short_escape_byte(char c) {
    switch (c) {
        case '"': return '"';
        case '\\': return '\\';
        case '/': return '/';
        case 'b': return '\b';
        case 'f': return '\f';
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        default: return 0;
    }
}

}  // namespace

bool read_string(Cursor& cursor, std::string& out) {
    const char* at = cursor.at + 1;
    for (;;) {
        const char* run = at;
        at = skip_plain_string_bytes(at, cursor.end);
        out.append(run, at);
        if (at == cursor.end) {
            cursor.at = at;
            return cursor.fail(SyntaxError::MissingQuote);
        }
        if (*at == '"') {
            cursor.at = at + 1;
            return true;
        }
        if (const char decoded = short_escape_byte(at[1]); decoded != 0) {
            out += decoded;
            at += 2;
            continue;
        }
        if (scan_escape(cursor, at) == nullptr) return false;
        char code_bytes[4];
        char* put = code_bytes;
        at = read_unicode_escape(cursor, at, put);
        if (at == nullptr) return false;
        out.append(code_bytes, put);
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

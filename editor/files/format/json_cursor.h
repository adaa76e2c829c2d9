#pragma once
// A read position in a JSON text, and the scanners for single tokens.
//
// The text must be followed by a NUL byte at `end` (std::string's c_str() is).
// The scanners stop at the first byte that cannot continue a token, and that
// terminating NUL is never one, so they never read past `end` without testing
// for it. A NUL byte inside the text is only a byte: inside a string it is
// content, anywhere else it is not JSON.
//
// The grammar is RFC 8259's, with one freedom: strings may hold raw bytes below
// 0x20. Bytes of strings are not checked for UTF-8.
#include <cstddef>
#include <cstdint>

#include "editor/files/format/word_bytes.h"

namespace editor::json {

enum class SyntaxError : uint8_t {
    None,
    Empty,
    InvalidValue,
    MissingName,
    MissingColon,
    MissingCommaOrBrace,
    MissingCommaOrBracket,
    InvalidEscape,
    InvalidUnicodeEscape,
    MissingQuote,
    MissingFraction,
    MissingExponent,
};

// "Invalid value", "Missing a comma or '}' after an object member", ...
const char* describe(SyntaxError error);

inline bool is_space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

struct Cursor {
    Cursor(const char* text, size_t size) : begin(text), at(text), end(text + size) {}

    const char* begin;
    const char* at;
    const char* end;  // *end is NUL
    SyntaxError error = SyntaxError::None;
    size_t error_offset = 0;

    // Records the error at the current position; always false, so `return fail(...)` stops a read.
    bool fail(SyntaxError why) {
        error = why;
        error_offset = static_cast<size_t>(at - begin);
        return false;
    }
    void skip_space() {
        while (is_space(*at)) ++at;
    }
    size_t offset() const { return static_cast<size_t>(at - begin); }
};

// Past the bytes of a string that stand for themselves: to the first quotation
// mark or backslash at or after `at`, or to `end`.
inline const char* skip_plain_string_bytes(const char* at, const char* end) {
    using namespace word_bytes;
    for (; end - at >= 8; at += 8) {
        const uint64_t word = load(at);
        const uint64_t stops = bytes_equal(word, '"') | bytes_equal(word, '\\');
        if (stops != 0) return at + lowest_bit(stops) / 8;
    }
    while (at < end && *at != '"' && *at != '\\') ++at;
    return at;
}

// Each scanner starts on the token's first byte and, on success, leaves the
// cursor just past the token.

// A number: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool scan_number(Cursor& cursor);
// A string from its opening quote.
bool scan_string(Cursor& cursor);
// true, false or null.
bool scan_literal(Cursor& cursor);
// The escape at a backslash inside a string: returns the byte past it, or null
// (the error recorded in the cursor).
const char* scan_escape(Cursor& cursor, const char* backslash);

}  // namespace editor::json

#include "fuzz/prepared_json.h"

#include <cstdint>
#include <cstdio>
#include <simdjson.h>

namespace fuzz_support {
namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }
bool number_byte(char c) { return digit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

size_t skip_digits(std::string_view token, size_t at) {
    while (at < token.size() && digit(token[at])) ++at;
    return at;
}

unsigned hex4(std::string_view text, size_t at) {
    unsigned value = 0;
    for (size_t i = at; i < at + 4 && i < text.size(); ++i) {
        const char c = text[i];
        // OR-ing with 0x20 lowers a letter's case, so 'A' and 'a' both give 10; "D83D" gives
        // 0xD83D.
        value = value * 16 + (digit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return value;
}

bool is_surrogate_escape(std::string_view text, size_t at, unsigned low, unsigned high) {
    if (text.substr(at, 2) != "\\u" || at + 6 > text.size()) return false;
    const unsigned code = hex4(text, at + 2);
    return code >= low && code <= high;
}

// Copies one escape from `at` (its backslash); returns the bytes it took.
size_t copy_escape(std::string_view text, size_t at, PreparedJson& out) {
    const size_t length = text[at + 1] == 'u' ? 6 : 2;
    // A high surrogate followed by a low one is a valid pair and is copied whole, all 12 bytes.
    if (is_surrogate_escape(text, at, 0xD800, 0xDBFF) && is_surrogate_escape(text, at + 6, 0xDC00, 0xDFFF)) {
        out.text.append(text.substr(at, 12));
        return 12;
    }
    // Either half standing alone is refused by simdjson, so it becomes U+FFFD and the string no
    // longer matches the original.
    if (is_surrogate_escape(text, at, 0xD800, 0xDFFF)) {
        out.text += "\\uFFFD";
        out.strings_changed = true;
        return 6;
    }
    out.text.append(text.substr(at, length));
    return length;
}

// The string from its opening quote at `at`; returns the index past its closing quote.
size_t copy_string(std::string_view text, size_t at, PreparedJson& out) {
    const size_t start = out.text.size();
    out.text += '"';
    for (++at; at < text.size() && text[at] != '"';) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == '\\') {
            at += copy_escape(text, at, out);
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
            out.text += escaped;
            ++at;
        } else {
            out.text += text[at++];
        }
    }
    out.text += '"';
    // The string just written, from its opening quote, is copied into numbers_zeroed too, so both
    // texts hold the same strings.
    out.numbers_zeroed.append(out.text, start);
    return at + 1;
}

}  // namespace

bool is_json_number(std::string_view token) {
    size_t at = token.substr(0, 1) == "-" ? 1 : 0;
    if (at >= token.size() || !digit(token[at])) return false;
    // A leading 0 takes no more digits, so "012" stops after the 0 and fails the final end check.
    at = token[at] == '0' ? at + 1 : skip_digits(token, at);
    if (at < token.size() && token[at] == '.') {
        const size_t from = at + 1;
        at = skip_digits(token, from);
        if (at == from) return false;
    }
    if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
        const size_t from = at + 1 + (at + 1 < token.size() && (token[at + 1] == '+' || token[at + 1] == '-'));
        at = skip_digits(token, from);
        if (at == from) return false;
    }
    return at == token.size();
}

size_t longest_json_number(std::string_view text) {
    const auto digit_at = [text](size_t at) { return at < text.size() && digit(text[at]); };
    size_t at = text.substr(0, 1) == "-" ? 1 : 0;
    if (!digit_at(at)) return 0;
    at = text[at] == '0' ? at + 1 : skip_digits(text, at);
    // A dot or exponent with no digit after it is not part of the number: "1.e5" gives length 1.
    if (at < text.size() && text[at] == '.' && digit_at(at + 1)) at = skip_digits(text, at + 1);
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        const size_t from = at + 1 + (at + 1 < text.size() && (text[at + 1] == '+' || text[at + 1] == '-'));
        if (digit_at(from)) at = skip_digits(text, from);
    }
    return at;
}

PreparedJson prepare_json(std::string_view value) {
    PreparedJson out;
    for (size_t at = 0; at < value.size();) {
        if (value[at] == '"') {
            at = copy_string(value, at, out);
        } else if (value[at] == '-' || digit(value[at])) {
            size_t end = at;
            while (end < value.size() && number_byte(value[end])) ++end;
            out.numbers_follow_grammar &= is_json_number(value.substr(at, end - at));
            out.text.append(value.substr(at, end - at));
            // The whole token becomes one 0, which simdjson reads even when the original is beyond
            // double.
            out.numbers_zeroed += '0';
            at = end;
        } else {
            out.text += value[at];
            out.numbers_zeroed += value[at++];
        }
    }
    // Masking every byte of 0x80 or more with '#' in both copies keeps them the same length and
    // structure.
    if (!simdjson::validate_utf8(out.text.data(), out.text.size())) {
        for (std::string* text : {&out.text, &out.numbers_zeroed}) {
            for (char& c : *text) c = static_cast<unsigned char>(c) >= 0x80 ? '#' : c;
        }
        out.strings_changed = true;
    }
    return out;
}

}  // namespace fuzz_support

#include "editor/files/format/map_json_writer.h"

#include <cstring>

// The text is measured first and then written into a buffer of exactly that
// size, so a large map costs one allocation and no copy, and never more memory
// than the text itself.

namespace editor {
namespace {

constexpr std::string_view kOpening = "{\"data\":[";
constexpr std::string_view kMiddle = "],\"tileset\":\"";
constexpr std::string_view kClosing = "\"}";

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

uint32_t magnitude(int32_t id) {
    return id < 0 ? 0u - static_cast<uint32_t>(id) : static_cast<uint32_t>(id);
}

size_t digit_count(uint32_t value) {
    size_t count = 1;
    for (;;) {
        if (value < 10) return count;
        if (value < 100) return count + 1;
        if (value < 1000) return count + 2;
        if (value < 10000) return count + 3;
        value /= 10000;
        count += 4;
    }
}

size_t id_length(int32_t id) { return (id < 0 ? 1 : 0) + digit_count(magnitude(id)); }

// Writes the decimal id at `out` and returns the position after it.
char* write_id(char* out, int32_t id) {
    if (id < 0) *out++ = '-';
    uint32_t value = magnitude(id);
    char* end = out + digit_count(value);
    char* cursor = end;
    while (value >= 100) {
        const uint32_t pair = (value % 100) * 2;
        value /= 100;
        cursor -= 2;
        cursor[0] = kDigitPairs[pair];
        cursor[1] = kDigitPairs[pair + 1];
    }
    if (value >= 10) {
        cursor -= 2;
        cursor[0] = kDigitPairs[value * 2];
        cursor[1] = kDigitPairs[value * 2 + 1];
    } else {
        *--cursor = static_cast<char>('0' + value);
    }
    return end;
}

// The short escape letter of a byte, 'u' for a control byte without one, 0 for a plain byte.
char escape_of(unsigned char byte) {
    switch (byte) {
        case '"': return '"';
        case '\\': return '\\';
        case '\b': return 'b';
        case '\f': return 'f';
        case '\n': return 'n';
        case '\r': return 'r';
        case '\t': return 't';
        default: return byte < 0x20 ? 'u' : 0;
    }
}

size_t escaped_length(std::string_view text) {
    size_t length = 0;
    for (const char c : text) {
        const char escape = escape_of(static_cast<unsigned char>(c));
        length += escape == 0 ? 1 : escape == 'u' ? 6 : 2;
    }
    return length;
}

char* write_escaped(char* out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const char escape = escape_of(byte);
        if (escape == 0) {
            *out++ = c;
        } else if (escape == 'u') {
            std::memcpy(out, "\\u00", 4);
            out[4] = kHex[byte >> 4];
            out[5] = kHex[byte & 0xF];
            out += 6;
        } else {
            out[0] = '\\';
            out[1] = escape;
            out += 2;
        }
    }
    return out;
}

// Ids below 1000 (nearly all of them in real maps) come from a table of their
// text with the comma before it, copied four bytes at a time without branching
// on their length.
struct SmallIds {
    char text[1000][4];
    uint8_t length[1000];  // the comma and the digits
};

constexpr SmallIds make_small_ids() {
    SmallIds table{};
    for (int id = 0; id < 1000; ++id) {
        const int digits = id < 10 ? 1 : id < 100 ? 2 : 3;
        table.text[id][0] = ',';
        for (int i = digits, rest = id; i > 0; --i, rest /= 10) table.text[id][i] = static_cast<char>('0' + rest % 10);
        table.length[id] = static_cast<uint8_t>(1 + digits);
    }
    return table;
}

constexpr SmallIds kSmallIds = make_small_ids();

bool is_small(int32_t id) { return static_cast<uint32_t>(id) < 1000; }

size_t row_length(const TileRow& row) {
    if (row.empty()) return 2;
    size_t length = 1;  // "]"; the first id's comma stands for "["
    for (const int32_t id : row) length += is_small(id) ? kSmallIds.length[id] : 1 + id_length(id);
    return length;
}

// Copying a small id writes up to three bytes past its end; the text always goes
// on after a row, so those bytes are inside the buffer and are written over later.
char* write_row(char* out, const TileRow& row) {
    char* const start = out;
    for (const int32_t id : row) {
        if (is_small(id)) {
            std::memcpy(out, kSmallIds.text[id], 4);
            out += kSmallIds.length[id];
        } else {
            *out++ = ',';
            out = write_id(out, id);
        }
    }
    if (out == start) {
        *out++ = '[';
    } else {
        *start = '[';
    }
    *out++ = ']';
    return out;
}

char* write_text(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

}  // namespace

std::string map_to_json(const TileRows& rows, std::string_view tileset) {
    size_t length = kOpening.size() + kMiddle.size() + escaped_length(tileset) + kClosing.size();
    if (!rows.empty()) length += rows.size() - 1;  // commas between rows
    for (const TileRow& row : rows) length += row_length(row);

    std::string text(length, '\0');
    char* out = write_text(text.data(), kOpening);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i != 0) *out++ = ',';
        out = write_row(out, rows[i]);
    }
    out = write_text(out, kMiddle);
    out = write_escaped(out, tileset);
    write_text(out, kClosing);
    return text;
}

}  // namespace editor

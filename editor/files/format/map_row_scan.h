#pragma once
// The hot loop of the map reader: ids written as the writer writes them,
// "12,0,-3", gathered into a reused row buffer.
//
// An id is taken here when it is plain decimal digits, with a "-" before it when
// negative, no leading zero, within 32 bits, and not followed by a digit, "." or
// an exponent. Anything else is left to the reader's general path.
//
// Most ids are taken 64 bytes of text at a time: one pass finds the digits and
// commas of the block and where its plain ids end, then each id is read from its
// known length, with no branch on the digits: "0,17,255" costs what "1,1,1" costs.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "editor/tools/tile_rows.h"

namespace editor {

// The row being read. Its room is kept from row to row; a finished row is
// copied out at exactly its length.
class RowBuffer {
public:
    void clear() { size_ = 0; }
    size_t size() const { return size_; }
    // Room for `count` more ids at the end, written before grow_by.
    int32_t* room(size_t count) {
        if (size_ + count > ids_.size()) ids_.resize(std::max(ids_.size() * 2, size_ + count));
        return ids_.data() + size_;
    }
    void grow_by(size_t count) { size_ += count; }
    void push_back(int32_t id) {
        *room(1) = id;
        ++size_;
    }
    TileRow copy() const { return TileRow(ids_.begin(), ids_.begin() + static_cast<std::ptrdiff_t>(size_)); }

private:
    std::vector<int32_t> ids_;
    size_t size_ = 0;
};

// One id, a byte at a time. Returns the byte past it, or null when what stands
// at `at` is no plain id. Stops at the text's final NUL at the latest.
inline const char* scan_plain_id(const char* at, int32_t& id) {
    const bool negative = *at == '-';
    at += negative;
    uint32_t digit = static_cast<unsigned char>(*at) - '0';
    if (digit > 9) return nullptr;
    uint64_t value = digit;
    ++at;
    if (digit != 0) {
        for (int more = 0; more < 9; ++more) {
            digit = static_cast<unsigned char>(*at) - '0';
            if (digit > 9) break;
            value = value * 10 + digit;
            ++at;
        }
    }
    const char next = *at;
    if (static_cast<unsigned char>(next - '0') <= 9 || next == '.' || next == 'e' || next == 'E') return nullptr;
    if (value > uint64_t{INT32_MAX} + negative) return nullptr;
    id = static_cast<int32_t>(negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value));
    return at;
}

namespace row_scan {

// Byte i of the text is byte i of a word read with memcpy.
static_assert(std::endian::native == std::endian::little, "the block scan reads words little-endian");

constexpr uint64_t kHighBits = 0x8080808080808080u;
constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Fu;
constexpr int kBlock = 64;

// One bit per byte: bit i for byte i of the word, from the high bit of each byte.
inline uint64_t byte_bits(uint64_t high_bits) { return ((high_bits >> 7) * 0x0102040810204080u) >> 56; }

// Digits and commas among the 64 bytes at `at`, one bit per byte.
struct BlockBits {
    uint64_t digits = 0;
    uint64_t zeros = 0;  // the digit 0
    uint64_t commas = 0;
};

inline BlockBits block_bits(const char* at) {
    BlockBits bits;
    for (int word_index = 0; word_index < kBlock / 8; ++word_index) {
        uint64_t word;
        std::memcpy(&word, at + 8 * word_index, sizeof word);
        const uint64_t values = word ^ 0x3030303030303030u;  // a digit byte becomes 0..9
        const uint64_t comma = word ^ 0x2C2C2C2C2C2C2C2Cu;   // a comma becomes 0
        const uint64_t no_digit = (((values & kLowBits) + 0x7676767676767676u) | values) & kHighBits;
        const uint64_t not_zero = ((values & kLowBits) + kLowBits) | values;
        const uint64_t not_comma = ((comma & kLowBits) + kLowBits) | comma;
        const int shift = 8 * word_index;
        bits.digits |= byte_bits(~no_digit & kHighBits) << shift;
        bits.zeros |= byte_bits(~not_zero & kHighBits) << shift;
        bits.commas |= byte_bits(~not_comma & kHighBits) << shift;
    }
    return bits;
}

inline uint64_t bits_below(int position) { return position >= 64 ? ~uint64_t{0} : (uint64_t{1} << position) - 1; }

// The commas of a block that end a plain id of 1 to 8 digits, each one before
// the first byte (from the block's start) where the ids stop being plain: a
// byte that is neither digit nor comma, an empty element, a leading zero, or a
// ninth digit in a row.
inline uint64_t commas_ending_plain_ids(const BlockBits& bits) {
    const uint64_t starts = (bits.commas << 1) | 1;  // where an element begins
    uint64_t bad = ~(bits.digits | bits.commas);
    bad |= starts & bits.commas;                       // an element that is empty
    bad |= starts & bits.zeros & (bits.digits >> 1);   // a leading zero
    uint64_t nine = bits.digits;
    for (int more = 1; more < 9; ++more) nine &= bits.digits >> more;
    bad |= nine;                                       // nine digits in a row
    return bits.commas & bits_below(std::countr_zero(bad));
}

// The 1 to 8 digits at `at` as a number.
inline uint32_t digits_value(const char* at, int length) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    // The digits moved to the top, zeros below: an 8-digit number with leading zeros.
    uint64_t eight = (word ^ 0x3030303030303030u) << (8 * (8 - length));
    eight = eight * 10 + (eight >> 8);
    eight = (((eight & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
             (((eight >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >> 32;
    return static_cast<uint32_t>(eight);
}

// The plain ids of the 64 bytes at `at` that end at a comma inside them, from the
// block's first byte on, appended to `row`. Reads up to 71 bytes from `at`.
// Returns how many bytes they took, their commas included (0 when none).
inline int take_ids_of_block(const char* at, RowBuffer& row) {
    uint64_t commas = commas_ending_plain_ids(block_bits(at));
    int32_t* out = row.room(kBlock / 2);
    int count = 0;
    int from = 0;
    while (commas != 0) {
        const int comma = std::countr_zero(commas);
        out[count++] = static_cast<int32_t>(digits_value(at + from, comma - from));
        from = comma + 1;
        commas &= commas - 1;
    }
    row.grow_by(static_cast<size_t>(count));
    return from;
}

}  // namespace row_scan

// From the first byte of a row element: takes plain ids separated by bare
// commas. Returns where it stopped: just past an id (`after_id`), or on the
// first byte of an element it did not take. `end` holds the text's final NUL.
inline const char* scan_compact_ids(const char* at, const char* end, RowBuffer& row, bool& after_id) {
    for (;;) {
        // Blocks of 64 bytes while they hold plain ids and commas; one id at a time for the rest.
        while (end - at >= row_scan::kBlock + 8) {
            const int taken = row_scan::take_ids_of_block(at, row);
            if (taken == 0) break;
            at += taken;
        }
        int32_t id = 0;
        const char* past = scan_plain_id(at, id);
        if (past == nullptr) {
            after_id = false;
            return at;
        }
        row.push_back(id);
        if (*past != ',') {
            after_id = true;
            return past;
        }
        at = past + 1;
    }
}

}  // namespace editor

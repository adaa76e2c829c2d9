#pragma once
// The hot loop of the map reader: ids written as the writer writes them,
// "12,0,-3", or with white space around them, gathered into a reused row buffer.
//
// An id is taken here when it is plain decimal digits, with a "-" before it when
// negative, no leading zero, within 32 bits, and not followed by a digit, "." or
// an exponent; in the block scan, 1 to 8 digits. Anything else is left to the
// reader's general path.
//
// Most ids are taken 64 bytes of text at a time: one pass finds the digits,
// commas and white space of the block and where its plain ids end, then each id
// is read from its known place and length, with no branch on the digits:
// "0,17,255" costs what "1,1,1" costs, and "0, 17,\n 255" little more.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "editor/files/format/row_buffer.h"
#include "editor/files/format/word_bytes.h"

namespace editor {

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

using namespace word_bytes;

constexpr int kBlock = 64;

// Digits, commas and white space among the 64 bytes at `at`, one bit per byte.
struct BlockBits {
    uint64_t digits = 0;
    uint64_t zeros = 0;  // the digit 0
    uint64_t minuses = 0;
    uint64_t commas = 0;
    uint64_t spaces = 0;  // blank, tab, line feed, carriage return
};

// The high bit of every byte below 0x21: white space, and the control bytes that are not.
inline uint64_t bytes_below_0x21(uint64_t word) {
    return ~(((word & kLowBits) + 0x5F5F5F5F5F5F5F5Fu) | word) & kHighBits;
}

inline uint64_t space_bytes(uint64_t word) {
    return bytes_equal(word, ' ') | bytes_equal(word, '\n') | bytes_equal(word, '\r') | bytes_equal(word, '\t');
}

inline BlockBits block_bits(const char* at) {
    BlockBits bits;
    uint64_t words[kBlock / 8];
    uint64_t low = 0;
    for (int index = 0; index < kBlock / 8; ++index) {
        const uint64_t word = words[index] = load(at + 8 * index);
        const uint64_t values = word ^ 0x3030303030303030u;  // a digit byte becomes 0..9
        const uint64_t no_digit = (((values & kLowBits) + 0x7676767676767676u) | values) & kHighBits;
        const int shift = 8 * index;
        bits.digits |= byte_bits(~no_digit & kHighBits) << shift;
        bits.zeros |= byte_bits(bytes_equal(word, '0')) << shift;
        bits.commas |= byte_bits(bytes_equal(word, ',')) << shift;
        bits.minuses |= byte_bits(bytes_equal(word, '-')) << shift;
        low |= bytes_below_0x21(word);
    }
    // Compact text has no white space: only then are the four kinds told apart.
    if (low != 0) {
        for (int index = 0; index < kBlock / 8; ++index) bits.spaces |= byte_bits(space_bytes(words[index])) << (8 * index);
    }
    return bits;
}

inline uint64_t bits_below(int position) { return position >= 64 ? ~uint64_t{0} : (uint64_t{1} << position) - 1; }

// The commas of a block before the first byte (from the block's start) where the
// elements stop being plain ids of 1 to 8 digits, a "-" before them or not, with
// white space around them: a byte that is neither digit, "-", comma nor white
// space, a "-" that does not stand right before the digits, a leading zero, a
// ninth digit in a row, or (in a block without white space) an element that is empty.
inline uint64_t commas_before_the_unplain(const BlockBits& bits) {
    const uint64_t run_starts = bits.digits & ~(bits.digits << 1);
    uint64_t bad = ~(bits.digits | bits.commas | bits.spaces | bits.minuses);
    bad |= bits.minuses & (~(bits.digits >> 1) | (bits.digits << 1));  // a "-" not just before the digits
    bad |= run_starts & bits.zeros & (bits.digits >> 1);  // a leading zero
    uint64_t nine = bits.digits;
    for (int more = 1; more < 9; ++more) nine &= bits.digits >> more;
    bad |= nine;  // nine digits in a row
    if (bits.spaces == 0) bad |= ((bits.commas << 1) | 1) & bits.commas;  // an element that is empty
    return bits.commas & bits_below(std::countr_zero(bad));
}

// The 1 to 8 digits at `at` as a number.
inline uint32_t digits_value(const char* at, int length) {
    const uint64_t word = load(at);
    // The digits moved to the top, zeros below: an 8-digit number with leading zeros.
    uint64_t eight = (word ^ 0x3030303030303030u) << (8 * (8 - length));
    eight = eight * 10 + (eight >> 8);
    eight = (((eight & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
             (((eight >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >> 32;
    return static_cast<uint32_t>(eight);
}

// The id of the digits from `first` on, `length` of them, negative when a "-" stands before them.
inline int32_t id_at(const char* at, const BlockBits& bits, int first, int length) {
    const uint32_t negative = first > 0 ? (bits.minuses >> (first - 1)) & 1 : 0;
    const uint32_t value = digits_value(at + first, length);
    return static_cast<int32_t>((value ^ (0 - negative)) + negative);
}

// The ids ended by `commas` in a block of digits and commas alone: each element is all digits.
inline int take_compact_ids(const char* at, uint64_t commas, int32_t* out, int& count) {
    int from = 0;
    while (commas != 0) {
        const int comma = lowest_bit(commas);
        out[count++] = static_cast<int32_t>(digits_value(at + from, comma - from));
        from = comma + 1;
        commas &= commas - 1;
    }
    return from;
}

// The ids ended by `commas` in a block with white space or "-": each element must
// hold exactly one run of digits; the first that does not ends the ids taken.
inline int take_spaced_ids(const char* at, const BlockBits& bits, uint64_t commas, int32_t* out, int& count) {
    uint64_t run_starts = bits.digits & ~(bits.digits << 1);
    int from = 0;
    while (commas != 0) {
        const int comma = lowest_bit(commas);
        const uint64_t starts = run_starts & ((uint64_t{1} << comma) - 1);  // the numbers of this element
        if (starts == 0 || (starts & (starts - 1)) != 0) break;              // none, or two
        const int first = lowest_bit(starts);
        out[count++] = id_at(at, bits, first, lowest_bit(~bits.digits >> first));
        from = comma + 1;
        run_starts &= ~starts;
        commas &= commas - 1;
    }
    return from;
}

// The plain ids of the 64 bytes at `at` that end at a comma inside them, from the
// block's first byte on, appended to `row`: each element one run of digits with
// only white space around it. Reads up to 71 bytes from `at`. Returns how many
// bytes they took, their commas included (0 when none).
inline int take_ids_of_block(const char* at, RowBuffer& row) {
    const BlockBits bits = block_bits(at);
    const uint64_t commas = commas_before_the_unplain(bits);
    int32_t* out = row.room(kBlock / 2);
    int count = 0;
    const int taken = (bits.spaces | bits.minuses) == 0 ? take_compact_ids(at, commas, out, count)
                                                        : take_spaced_ids(at, bits, commas, out, count);
    row.grow_by(static_cast<size_t>(count));
    return taken;
}

}  // namespace row_scan

// From the first byte of a row element: takes plain ids separated by commas.
// Returns where it stopped: just past an id (`after_id`), or on the first byte of
// an element it did not take. `end` holds the text's final NUL.
inline const char* scan_compact_ids(const char* at, const char* end, RowBuffer& row, bool& after_id) {
    for (;;) {
        // Blocks of 64 bytes while they hold plain ids and commas; one id at a time for the rest.
        while (end - at >= row_scan::kBlock + 8) {
            if (row.full_for(row_scan::kBlock / 2)) row.make_room(at, end, row_scan::kBlock / 2);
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

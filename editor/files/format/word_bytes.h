#pragma once
// Eight bytes of text at a time in one 64-bit word: tests on every byte at once,
// each answered in the byte's high bit.
#include <bit>
#include <cstdint>
#include <cstring>

namespace editor::word_bytes {

// Byte i of the text is byte i of a word read with memcpy.
static_assert(std::endian::native == std::endian::little, "words are read little-endian");

constexpr uint64_t kHighBits = 0x8080808080808080u;
constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Fu;

inline uint64_t load(const char* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The high bit of every byte of `word` that equals `byte`.
inline uint64_t bytes_equal(uint64_t word, uint64_t byte) {
    const uint64_t x = word ^ (byte * 0x0101010101010101u);
    return ~(((x & kLowBits) + kLowBits) | x) & kHighBits;
}

// One bit per byte: bit i for byte i of the word, from the high bit of each byte.
inline uint64_t byte_bits(uint64_t high_bits) { return ((high_bits >> 7) * 0x0102040810204080u) >> 56; }

// The lowest set bit of a word that has one.
inline int lowest_bit(uint64_t nonzero) { return __builtin_ctzll(nonzero); }

}  // namespace editor::word_bytes

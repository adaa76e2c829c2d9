/*
 * Backs the flood fill with a lazily read bitmask of open cells. A map row gets its 64-bit words
 * only when first touched, and a word is compared with the target only when first asked for. Run
 * searches count ones within the column's word, then step whole words outward. take_span clears
 * bits, so taken cells are never seeded again.
 */
#include "editor/tools/fill_cells.h"

namespace editor {
namespace {

constexpr uint64_t all_ones = ~uint64_t{0};

// Bit k set where the cell at column first + k holds `target`.
uint64_t equal_bits(const TileRow& cells, int64_t first, int32_t target) {
    if (first + 64 <= static_cast<int64_t>(cells.size())) {
        const int32_t* ids = cells.data() + first;
        uint32_t differs = 0;
        // An XOR pass over all 64 ids comes first. When no id differs from the target, the whole
        // word is open and no per-bit build is needed.
        for (int k = 0; k < 64; ++k) differs |= static_cast<uint32_t>(ids[k] ^ target);
        if (differs == 0) return all_ones;
        uint64_t bits = 0;
        for (int k = 0; k < 64; ++k) bits |= uint64_t{ids[k] == target} << k;
        return bits;
    }
    uint64_t bits = 0;
    // This slower path covers words that reach past the row's length. Bits beyond the map width
    // are masked off later by read_word.
    for (int k = 0; k < 64; ++k) bits |= uint64_t{read_cell(cells, first + k) == target} << k;
    return bits;
}

}  // namespace

FillCells::FillCells(const Map& map, int32_t target)
    : map_(map),
      target_(target),
      words_per_row_((row0_width(map) + 63) / 64),
      last_word_mask_(row0_width(map) % 64 == 0 ? all_ones : (uint64_t{1} << (row0_width(map) % 64)) - 1),
      row_start_(map.size(), no_words) {
    // Room for every row at once, so rows are added without moving the others;
    // only the rows the fill reaches are ever written.
    open_.reserve(map.size() * static_cast<size_t>(words_per_row_));
    read_.reserve(open_.capacity());
}

size_t FillCells::add_row(int row) {
    const size_t start = open_.size();
    open_.resize(start + static_cast<size_t>(words_per_row_));
    read_.resize(open_.size(), 0);
    row_start_[static_cast<size_t>(row)] = start;
    return start;
}

void FillCells::read_word(size_t slot, int row, int index) {
    const uint64_t inside = index == words_per_row_ - 1 ? last_word_mask_ : all_ones;
    open_[slot] = equal_bits(map_[static_cast<size_t>(row)], int64_t{index} * 64, target_) & inside;
    read_[slot] = 1;
}

uint64_t FillCells::span_mask(int index, int first, int last) {
    const int low = index == first >> 6 ? first & 63 : 0;
    const int high = index == last >> 6 ? last & 63 : 63;
    // Shifting a 64-bit 1 by 64 is undefined, so a span ending at bit 63 uses all ones.
    const uint64_t up_to_high = high == 63 ? all_ones : (uint64_t{1} << (high + 1)) - 1;
    return up_to_high & (all_ones << low);
}

int FillCells::run_first(int column, int row) {
    int index = column >> 6;
    const int bit = column & 63;
    // Shifting by 63 - bit puts the column in the top bit, so the leading ones count open cells
    // leftwards from it. With bits 3..5 open and bit 5, run is 3 and the run starts at column - 2.
    // A run longer than bit reaches bit 0 and continues into lower words.
    const int run = std::countl_one(word(row, index) << (63 - bit));
    if (run <= bit) return column - run + 1;
    int first = index << 6;
    for (--index; index >= 0; --index) {
        const uint64_t open = word(row, index);
        if (open != all_ones) return first - std::countl_one(open);
        first -= 64;
    }
    return first;
}

int FillCells::run_last(int column, int row) {
    int index = column >> 6;
    const int bit = column & 63;
    const int run = std::countr_one(word(row, index) >> bit);
    // This mirrors run_first. If the trailing ones reach bit 63, the run continues into later
    // words, and the last word's mask stops it at the map width.
    if (bit + run < 64) return column + run - 1;
    int last = (index << 6) + 63;
    for (++index; index < words_per_row_; ++index) {
        const uint64_t open = word(row, index);
        if (open != all_ones) return last + std::countr_one(open);
        last += 64;
    }
    return last;
}

void FillCells::take_span(int row, int first, int last) {
    const size_t start = row_start(row);
    for (int index = first >> 6; index <= last >> 6; ++index) {
        open_[start + static_cast<size_t>(index)] &= ~span_mask(index, first, last);
    }
}

}  // namespace editor

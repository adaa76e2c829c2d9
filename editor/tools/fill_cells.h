#pragma once
// The cells a fill may still take: one bit per map cell, set while the cell holds
// the fill's target id and has not been taken into the region yet.
//
// The bits of a word (64 cells of a row) are read from the map the first time the
// word is asked for. Cells are written only after they have been taken (their bit
// cleared), and a word is read before any of its cells is taken, so every bit
// reflects the map as it stood before the fill. A row gets its words when the fill
// first reaches it, so a fill touches only the rows and words around its region and
// reads each of their cells once.
#include <bit>
#include <cstdint>
#include <vector>

#include "editor/tools/tile_rows.h"

namespace editor {

class FillCells {
public:
    // Columns 0 .. length of row 0 - 1 and rows 0 .. number of rows - 1 of `map`;
    // a position past the end of a shorter row reads as 0. `map` must outlive this.
    FillCells(const Map& map, int32_t target);

    bool is_open(int column, int row) { return (word(row, column >> 6) >> (column & 63)) & 1; }

    // The first and the last column of the open run through an open cell.
    int run_first(int column, int row);
    int run_last(int column, int row);

    // Takes columns first .. last of a row, whose words have been read already.
    void take_span(int row, int first, int last);

    // Calls found(column) with the first column of every run of open cells within
    // columns first .. last of a row.
    template <typename Found>
    void for_each_run(int row, int first, int last, Found&& found) {
        uint64_t previous_top = 0;
        for (int index = first >> 6; index <= last >> 6; ++index) {
            const uint64_t open = word(row, index) & span_mask(index, first, last);
            uint64_t starts = open & ~((open << 1) | previous_top);
            previous_top = open >> 63;
            while (starts != 0) {
                found((index << 6) + std::countr_zero(starts));
                starts &= starts - 1;
            }
        }
    }

private:
    static constexpr size_t no_words = ~size_t{0};

    size_t row_start(int row) {
        const size_t start = row_start_[static_cast<size_t>(row)];
        return start != no_words ? start : add_row(row);
    }
    uint64_t word(int row, int index) {
        const size_t slot = row_start(row) + static_cast<size_t>(index);
        if (!read_[slot]) read_word(slot, row, index);
        return open_[slot];
    }
    size_t add_row(int row);
    void read_word(size_t slot, int row, int index);
    static uint64_t span_mask(int index, int first, int last);

    const Map& map_;
    int32_t target_;
    int words_per_row_;
    uint64_t last_word_mask_;    // the columns of a row's last word that lie inside the map
    std::vector<size_t> row_start_;  // per map row: where its words begin, or no_words
    std::vector<uint64_t> open_;
    std::vector<uint8_t> read_;      // one flag per word: its bits have been read from the map
};

}  // namespace editor

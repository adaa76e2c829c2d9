/*
 * Lays the repeating pattern into map rows, one span at a time. For each pattern row it builds,
 * once, two strips of period_ + run_length_ ids: the row in order and its mirror. Any phase can
 * then be followed by run_length_ consecutive ids. write_span copies from the left strip before
 * the start column and from the right strip from it on.
 */
#include "editor/tools/fill_pattern.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace editor {
namespace {

constexpr int min_run_length = 512;

// |value rem divisor|, with the truncating remainder.
int abs_rem(int64_t value, int divisor) { return static_cast<int>(std::llabs(value % divisor)); }

}  // namespace

FillPattern::FillPattern(const Selection& tiles, int start_x, int start_y)
    : tiles_(tiles),
      start_x_(start_x),
      start_y_(start_y),
      period_(row0_width(tiles)),
      run_length_(period_ * std::max(1, (min_run_length + period_ - 1) / period_)),
      strips_(tiles.size()) {}

int32_t FillPattern::id_at(int column, int row) const {
    const TileRow& pattern_row = tiles_[static_cast<size_t>(abs_rem(int64_t{row} - start_y_, static_cast<int>(tiles_.size())))];
    return read_cell(pattern_row, abs_rem(int64_t{column} - start_x_, period_));
}

// The column's place in the period, counted from the start column (0 .. SW - 1).
int FillPattern::phase_of(int column) const {
    const int rem = static_cast<int>((int64_t{column} - start_x_) % period_);
    return rem < 0 ? rem + period_ : rem;
}

const FillPattern::Strips& FillPattern::strips_for(int pattern_row) {
    Strips& strips = strips_[static_cast<size_t>(pattern_row)];
    if (!strips.right.empty()) return strips;
    const TileRow& ids = tiles_[static_cast<size_t>(pattern_row)];
    const size_t length = static_cast<size_t>(period_) + static_cast<size_t>(run_length_);
    strips.right.resize(length);
    strips.left.resize(length);
    for (size_t k = 0; k < length; ++k) {
        const int phase = static_cast<int>(k % static_cast<size_t>(period_));
        strips.right[k] = read_cell(ids, phase);
        // Left of the start, phase_of gives p = r + SW for a negative remainder r. Reading ids[(SW
        // - p) rem SW] then yields ids[|r|], which is what id_at gives.
        strips.left[k] = read_cell(ids, (period_ - phase) % period_);
    }
    return strips;
}

// Copies `count` cells of the periodic strip, beginning at `first_column`'s phase.
void FillPattern::copy_periodic(int32_t* out, const std::vector<int32_t>& strip, int first_column, int count) const {
    const int32_t* source = strip.data() + phase_of(first_column);
    while (count > 0) {
        // The source is not advanced because each block is a multiple of the period, so the next
        // block starts at the same phase.
        const int block = std::min(count, run_length_);
        std::memcpy(out, source, static_cast<size_t>(block) * sizeof(int32_t));
        out += block;
        count -= block;
    }
}

void FillPattern::write_span(TileRow& cells, int row, int first, int last) {
    if (cells.size() < static_cast<size_t>(last) + 1) cells.resize(static_cast<size_t>(last) + 1, 0);
    const Strips& strips = strips_for(abs_rem(int64_t{row} - start_y_, static_cast<int>(tiles_.size())));
    int32_t* out = cells.data();
    // With start_x 10 and a span of 7..12, columns 7..9 come from the left strip and 10..12 from
    // the right.
    if (first < start_x_) {
        const int left_end = std::min(last, start_x_ - 1);
        copy_periodic(out + first, strips.left, first, left_end - first + 1);
        first = left_end + 1;
    }
    if (first <= last) copy_periodic(out + first, strips.right, first, last - first + 1);
}

}  // namespace editor

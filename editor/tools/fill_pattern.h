#pragma once
// The pattern that a fill lays around its start cell, written a span at a time.
//
// The cell at (column, row) receives tiles[|(row - start_y) rem SH|][|(column - start_x) rem SW|]
// with the remainder of truncating division (C++ %), SW being the length of pattern
// row 0 and SH the number of pattern rows; a position past the end of a shorter
// pattern row gives 0. Right of the start column a pattern row repeats in order, left
// of it as its mirror image; both are periodic in the column with period SW, so each
// side is copied from a strip holding the period several times over.
#include <vector>

#include "editor/tools/tile_rows.h"

namespace editor {

class FillPattern {
public:
    // `tiles` must have at least one row and at least one id in row 0, and must
    // outlive the pattern.
    FillPattern(const Selection& tiles, int start_x, int start_y);

    // The id the pattern puts at (column, row).
    int32_t id_at(int column, int row) const;

    // Writes the pattern into `cells` (map row `row`) over columns first .. last,
    // lengthening the row when it is shorter than last + 1.
    void write_span(TileRow& cells, int row, int first, int last);

private:
    struct Strips {
        std::vector<int32_t> right;  // for columns at or right of the start column
        std::vector<int32_t> left;   // for columns left of it
    };

    const Strips& strips_for(int pattern_row);
    void copy_periodic(int32_t* out, const std::vector<int32_t>& strip, int first_column, int count) const;
    int phase_of(int column) const;

    const Selection& tiles_;
    int start_x_;
    int start_y_;
    int period_;      // SW
    int run_length_;  // cells copied per block: a multiple of the period
    std::vector<Strips> strips_;  // one per pattern row, made when first needed
};

}  // namespace editor

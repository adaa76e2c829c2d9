/*
 * Runs the flood fill as a span fill over a stack of seed cells. Each popped seed that is still
 * open takes its whole open run, and the pattern is written over that run. Open runs touching it
 * in the rows above and below are pushed as new seeds. RectBuilder grows the bounding rectangle
 * that is returned.
 */
#include "editor/tools/flood_fill.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "editor/tools/fill_cells.h"
#include "editor/tools/fill_pattern.h"

namespace editor {
namespace {

class RectBuilder {
public:
    void add_span(int row, int first, int last) {
        left_ = std::min(left_, first);
        right_ = std::max(right_, last);
        top_ = std::min(top_, row);
        bottom_ = std::max(bottom_, row);
    }
    CellRect rect() const {
        // If no span was added, right_ is still below left_ and an empty rectangle results.
        if (right_ < left_) return {};
        return {left_, top_, right_ - left_ + 1, bottom_ - top_ + 1};
    }

private:
    int left_ = std::numeric_limits<int>::max();
    int right_ = std::numeric_limits<int>::min();
    int top_ = std::numeric_limits<int>::max();
    int bottom_ = std::numeric_limits<int>::min();
};

// Each seed is one open cell; taking it takes the whole open run through it, and
// every open run touching that span in the rows above and below becomes a seed.
class SpanFill {
public:
    SpanFill(Map& map, const Selection& tiles, int x, int y)
        : map_(map), height_(static_cast<int>(map.size())),
          cells_(map, read_cell(map[static_cast<size_t>(y)], x)), pattern_(tiles, x, y) {
        seeds_.push_back({x, y});
    }

    CellRect run() {
        while (!seeds_.empty()) {
            const Cell seed = seeds_.back();
            seeds_.pop_back();
            // Another run may have taken a seed after it was pushed, so each seed is tested again.
            // Duplicates cost only this check.
            if (cells_.is_open(seed.x, seed.y)) take_run(seed);
        }
        return bounds_.rect();
    }

private:
    void take_run(Cell seed) {
        const int first = cells_.run_first(seed.x, seed.y);
        const int last = cells_.run_last(seed.x, seed.y);
        cells_.take_span(seed.y, first, last);
        // The span is taken before it is written. Its words were read from the map by the run
        // searches, so pattern ids equal to the target cannot reopen these cells.
        pattern_.write_span(map_[static_cast<size_t>(seed.y)], seed.y, first, last);
        bounds_.add_span(seed.y, first, last);
        if (seed.y > 0) add_seeds(seed.y - 1, first, last);
        if (seed.y + 1 < height_) add_seeds(seed.y + 1, first, last);
    }

    void add_seeds(int row, int first, int last) {
        cells_.for_each_run(row, first, last, [&](int column) { seeds_.push_back({column, row}); });
    }

    Map& map_;
    int height_;
    FillCells cells_;
    FillPattern pattern_;
    std::vector<Cell> seeds_;
    RectBuilder bounds_;
};

}  // namespace

CellRect fill(Map& array, const Selection& tiles, int x, int y) {
    if (tiles.empty() || tiles[0].empty()) return {};
    if (x < 0 || y < 0 || x >= row0_width(array) || static_cast<size_t>(y) >= array.size()) return {};
    return SpanFill(array, tiles, x, y).run();
}

}  // namespace editor

// The fill against the plain breadth-first fill it must equal, on random maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <random>

#include "editor/tools/flood_fill.h"

namespace editor {
namespace {

// The breadth-first fill in its plainest form: a first-in first-out queue of
// entries, a visited mark per cell set when the entry is queued, each cell written
// when its entry is taken, neighbours tested left, right, up, down on the map as it
// stands after that write. Returns the rectangle around the cells written.
CellRect reference_fill(Map& array, const Selection& tiles, int x, int y) {
    struct Entry {
        int x, y, tilex, tiley;
    };
    const int width = row0_width(array);
    const int height = static_cast<int>(array.size());
    const int pattern_width = row0_width(tiles);
    const int pattern_height = static_cast<int>(tiles.size());
    const int32_t target = read_cell(array[static_cast<size_t>(y)], x);
    std::vector<std::vector<int>> visited(static_cast<size_t>(height), std::vector<int>(static_cast<size_t>(width), 0));
    std::deque<Entry> queue{{x, y, 0, 0}};
    visited[static_cast<size_t>(y)][static_cast<size_t>(x)] = 1;
    auto enqueue = [&](Entry e) {
        if (visited[static_cast<size_t>(e.y)][static_cast<size_t>(e.x)] != 0) return;
        queue.push_back(e);
        visited[static_cast<size_t>(e.y)][static_cast<size_t>(e.x)] = 1;
    };
    auto at = [&](int cx, int cy) { return read_cell(array[static_cast<size_t>(cy)], cx); };
    int left = x, right = x, top = y, bottom = y;
    while (!queue.empty()) {
        const Entry p = queue.front();
        queue.pop_front();
        if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height) continue;
        const int r = std::abs(p.tiley % pattern_height);
        const int c = std::abs(p.tilex % pattern_width);
        write_cell(array[static_cast<size_t>(p.y)], p.x, read_cell(tiles[static_cast<size_t>(r)], c));
        left = std::min(left, p.x), right = std::max(right, p.x), top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        if (p.x > 0 && at(p.x - 1, p.y) == target) enqueue({p.x - 1, p.y, p.tilex - 1, p.tiley});
        if (p.x + 1 < width && at(p.x + 1, p.y) == target) enqueue({p.x + 1, p.y, p.tilex + 1, p.tiley});
        if (p.y > 0 && at(p.x, p.y - 1) == target) enqueue({p.x, p.y - 1, p.tilex, p.tiley - 1});
        if (p.y + 1 < height && at(p.x, p.y + 1) == target) enqueue({p.x, p.y + 1, p.tilex, p.tiley + 1});
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

struct Shape {
    int max_width;
    int max_height;
    int ragged_percent;  // chance that a row's length differs from row 0's
    int obstacle_percent;  // chance that a cell holds an id other than 0
};

class RandomMaps {
public:
    explicit RandomMaps(unsigned seed) : engine_(seed) {}

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    bool chance(int percent) { return between(1, 100) <= percent; }

    Map map(const Shape& shape) {
        const int width = between(1, shape.max_width);
        Map rows(static_cast<size_t>(between(1, shape.max_height)));
        for (size_t row = 0; row < rows.size(); ++row) {
            const bool ragged = row > 0 && chance(shape.ragged_percent);
            const int length = ragged ? between(0, width + 3) : width;
            for (int column = 0; column < length; ++column) {
                rows[row].push_back(chance(shape.obstacle_percent) ? between(-1, 2) : 0);
            }
        }
        return rows;
    }

    // Ids from the same small set as the map's, so patterns often hold the target.
    Selection pattern() {
        Selection rows(static_cast<size_t>(between(1, 4)));
        const int width = between(1, 4);
        for (size_t row = 0; row < rows.size(); ++row) {
            const int length = row > 0 && chance(25) ? between(0, width + 1) : width;
            for (int column = 0; column < length; ++column) rows[row].push_back(between(-1, 3));
        }
        return rows;
    }

private:
    std::mt19937 engine_;
};

void expect_same_as_reference(RandomMaps& random, const Shape& shape, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        const Map before = random.map(shape);
        const Selection pattern = random.pattern();
        const int x = random.between(0, row0_width(before) - 1);
        const int y = random.between(0, static_cast<int>(before.size()) - 1);
        Map expected = before;
        const CellRect expected_rect = reference_fill(expected, pattern, x, y);
        Map actual = before;
        const CellRect actual_rect = fill(actual, pattern, x, y);
        ASSERT_EQ(actual, expected) << "round " << round << " start " << x << "," << y;
        ASSERT_EQ(actual_rect, expected_rect) << "round " << round;
    }
}

TEST(FillAgainstReference, SmallRaggedMapsWithManyIds) {
    RandomMaps random(1234);
    expect_same_as_reference(random, {8, 7, 40, 45}, 20000);
}

TEST(FillAgainstReference, WideMapsCrossingWordEdges) {
    RandomMaps random(99);
    expect_same_as_reference(random, {200, 24, 30, 6}, 600);
}

TEST(FillAgainstReference, TallNarrowMaps) {
    RandomMaps random(7);
    expect_same_as_reference(random, {5, 300, 20, 15}, 400);
}

}  // namespace
}  // namespace editor

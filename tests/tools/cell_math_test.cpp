#include "editor/tools/cell_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace editor {
namespace {

TEST(MapCell, FloorsPositionOverTileSize) {
    EXPECT_EQ(map_cell(0.0, 0.0, 16, 16), (Cell{0, 0}));
    EXPECT_EQ(map_cell(15.99, 16.0, 16, 16), (Cell{0, 1}));
    EXPECT_EQ(map_cell(40.0, 20.0, 8, 32), (Cell{5, 0}));
    EXPECT_EQ(map_cell(-0.5, -16.0, 16, 16), (Cell{-1, -1}));
}

TEST(TilesetCell, DividesByScaledTileSize) {
    // 256-pixel picture of 16-pixel tiles shown at 304 / 256: 19 view pixels a tile.
    const double scale = 304.0 / 256.0;
    EXPECT_EQ(tileset_cell(40.0, 20.0, scale, scale, 16, 16), (Cell{2, 1}));
    EXPECT_EQ(tileset_cell(18.99, 19.0, scale, scale, 16, 16), (Cell{0, 1}));
}

TEST(FloorToInt, HoldsOutOfRangeValues) {
    EXPECT_EQ(floor_to_int(1e20), std::numeric_limits<int>::max());
    EXPECT_EQ(floor_to_int(-1e20), std::numeric_limits<int>::min());
    EXPECT_EQ(floor_to_int(std::nan("")), 0);
    EXPECT_EQ(map_cell(5.0, -5.0, 0, 0), (Cell{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}));
}

}  // namespace
}  // namespace editor

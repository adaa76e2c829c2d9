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

TEST(TilesetPixel, IsThePixelUnderTheOffsetHeldWithinTheCell) {
    const double scale_3_04 = 304.0 / 100;
    EXPECT_EQ(tileset_pixel(0.0, scale_3_04, 16), 0);
    EXPECT_EQ(tileset_pixel(3.0, scale_3_04, 1), 0);  // 3 / 3.04: still the first pixel
    EXPECT_EQ(tileset_pixel(4.0, scale_3_04, 1), 1);
    EXPECT_EQ(tileset_pixel(303.0, scale_3_04, 16), 99);
    EXPECT_EQ(tileset_pixel(-1.0, scale_3_04, 16), -1);
    // 152 / (304 / 18) is 9 exactly, but 152 / (304 / 18 x 3) rounds to 2.999...:
    // the cell is 2, so the pixel is the last of that cell.
    const double scale_18 = 304.0 / 18;
    EXPECT_EQ(tileset_cell(152.0, 0.0, scale_18, scale_18, 3, 3).x, 2);
    EXPECT_EQ(tileset_pixel(152.0, scale_18, 3), 8);
    EXPECT_EQ(tileset_pixel(152.0, scale_18, 1), 9);
}

// For every picture width up to 600 shown 304 pixels wide and tiles up to 32
// pixels, at every view pixel: the pixel lies in the tile the cell names, and is
// at most one pixel from the plain floor of the offset over the scale.
TEST(TilesetPixel, AlwaysLiesInTheCellOfTheSameOffset) {
    long mismatches = 0, far = 0;
    for (int width = 1; width <= 600; ++width) {
        const double scale = 304.0 / width;
        for (int tile = 1; tile <= 32; ++tile) {
            for (int d = 0; d < 310; ++d) {
                const int pixel = tileset_pixel(d, scale, tile);
                const int cell = tileset_cell(d, 0, scale, scale, tile, tile).x;
                if (static_cast<int>(std::floor(static_cast<double>(pixel) / tile)) != cell) ++mismatches;
                if (std::abs(pixel - std::floor(d / scale)) > 1) ++far;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(far, 0);
}

TEST(FloorToInt, HoldsOutOfRangeValues) {
    EXPECT_EQ(floor_to_int(1e20), std::numeric_limits<int>::max());
    EXPECT_EQ(floor_to_int(-1e20), std::numeric_limits<int>::min());
    EXPECT_EQ(floor_to_int(std::nan("")), 0);
    EXPECT_EQ(map_cell(5.0, -5.0, 0, 0), (Cell{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}));
}

}  // namespace
}  // namespace editor

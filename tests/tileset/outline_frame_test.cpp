// The selection outline as drawn: a frame drawn headless, checked at chosen pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/named_cases.h"
#include "tileset_screen.h"

namespace {

using test_support::PrintTo;

using tileset_test::kBlack;
using tileset_test::kPictureColor;
using tileset_test::kWhite;
using tileset_test::TilesetScreen;
using tileset_test::ViewPoint;

struct OutlinePixel {
    int bx, by;  // a pixel of the outline's own bitmap
    uint32_t color;
};

struct OutlineCase {
    std::string name;
    int picture_size, tile;
    std::vector<ViewPoint> path;
    double bitmap_left, bitmap_top;  // in tileset-view pixels
    std::vector<OutlinePixel> pixels;
};

class OutlineFrame : public testing::TestWithParam<OutlineCase> {};

// The game-area pixel that holds the centre of an outline bitmap pixel, the
// bitmap being drawn from its top-left corner scaled by the display scale.
int screen_pixel(double view_origin, double bitmap_left, double scale, int b) {
    return static_cast<int>(std::floor(view_origin + bitmap_left + (b + 0.5) * scale));
}

TEST_P(OutlineFrame, BlackAndWhiteRectanglesScaledByTheDisplayScale) {
    const OutlineCase& c = GetParam();
    TilesetScreen screen;
    screen.show(c.picture_size, c.picture_size, c.tile, c.tile);
    screen.drag(c.path);
    screen.h.draw();

    const editor::PlayState& e = screen.e();
    const double s = e.tileset->scale.x;
    EXPECT_DOUBLE_EQ(e.selection_box->frame_left(), c.bitmap_left);
    EXPECT_DOUBLE_EQ(e.selection_box->frame_top(), c.bitmap_top);
    for (const OutlinePixel& p : c.pixels) {
        const int x = screen_pixel(e.tileset_cam->x, c.bitmap_left, s, p.bx);
        const int y = screen_pixel(e.tileset_cam->y, c.bitmap_top, s, p.by);
        EXPECT_EQ(screen.h.pixel(x, y), p.color) << "bitmap pixel " << p.bx << ", " << p.by << " at " << x << ", " << y;
    }
}

// The black rectangle (0, 0, 20, 20) and the white one (1, 1, 18, 18), both drawn
// with a 2-pixel line centred on the edges: white on the two outer pixels of the
// top and left and the two inner ones of the right and bottom, black outside those.
const std::vector<OutlinePixel> kOneTile{
    {0, 0, kWhite},   {1, 1, kWhite},   {19, 19, kWhite},        {10, 0, kWhite},         {0, 10, kWhite},
    {20, 20, kBlack}, {20, 0, kBlack},  {0, 20, kBlack},         {20, 10, kBlack},        {10, 20, kBlack},
    {10, 10, kPictureColor},            {21, 21, kPictureColor}, {3, 3, kPictureColor},   {16, 16, kPictureColor},
};
// A 2 x 2 block of 16-pixel tiles: the rectangles (0, 0, 36, 36) and (1, 1, 34, 34).
const std::vector<OutlinePixel> kTwoByTwo{
    {0, 0, kWhite},   {35, 35, kWhite},  {36, 36, kBlack},         {36, 0, kBlack},
    {0, 36, kBlack},  {18, 18, kPictureColor}, {37, 37, kPictureColor}, {3, 3, kPictureColor},
};

INSTANTIATE_TEST_SUITE_P(
    Cases, OutlineFrame,
    testing::Values(
        // Scale 1.1875: a press at (48, 28) picks cell (2, 1); the outline stands at
        // (46, 27) and its bitmap is drawn from (43, 24).
        OutlineCase{"OneTileAtScale1_1875", 256, 16, {{48, 28}}, 43, 24, kOneTile},
        // Scale 2.375: cells of 38 view pixels; (50, 50) to (90, 90) is (1, 1) to (2, 2).
        OutlineCase{"TwoByTwoAtScale2_375", 128, 16, {{50, 50}, {90, 90}}, 43, 43, kTwoByTwo}),
    test_support::CaseName());

TEST(OutlineFrameVisibility, HiddenBeforeTheFirstPicture) {
    TilesetScreen screen;
    screen.h.draw();
    // The 1 x 1 outline would stand at (5, 5) of the tileset view.
    EXPECT_EQ(screen.h.pixel(960 + 5, 5), 0xFF1E2028u);
    EXPECT_EQ(screen.h.pixel(960 + 25, 25), 0xFF1E2028u);
}

}  // namespace

namespace {

// A picture far taller than the view is drawn in place: only the part inside the
// view reaches the renderer, and its pixel edges stay where the whole picture's are.
TEST(TilesetFrame, TallPictureIsDrawnInPlaceAcrossTheViewEdge) {
    constexpr uint32_t kLeftTop = 0xFF102030, kLeftBelow = 0xFF405060, kRight = 0xFF708090;
    auto picture = std::make_shared<engine::Picture>();
    picture->width = 64;
    picture->height = 16384;
    picture->pixels.resize(64 * 16384);
    for (int y = 0; y < 16384; ++y)
        for (int x = 0; x < 64; ++x) picture->pixels[y * 64 + x] = x >= 32 ? kRight : y < 40 ? kLeftTop : kLeftBelow;

    TilesetScreen screen;
    screen.e().show_tileset(picture);
    screen.h.step();
    screen.h.draw();
    // Scale 4.75: column 32 starts at view x 8 + 152 = 160, row 40 at view y 8 + 190 = 198.
    // (The 1 x 1 selection outline covers view pixels 5 to 104 on both axes.)
    EXPECT_EQ(screen.h.pixel(960 + 200, 8), kRight);
    EXPECT_EQ(screen.h.pixel(960 + 200, 7), 0xFF1E2028u);
    EXPECT_EQ(screen.h.pixel(960 + 8, 250), kLeftBelow);
    EXPECT_EQ(screen.h.pixel(960 + 7, 250), 0xFF1E2028u);
    EXPECT_EQ(screen.h.pixel(960 + 159, 120), kLeftTop);
    EXPECT_EQ(screen.h.pixel(960 + 160, 120), kRight);
    EXPECT_EQ(screen.h.pixel(960 + 130, 197), kLeftTop);
    EXPECT_EQ(screen.h.pixel(960 + 130, 198), kLeftBelow);
    EXPECT_EQ(screen.h.pixel(960 + 311, 359), kRight);
    EXPECT_EQ(screen.h.pixel(960 + 312, 359), 0xFF1E2028u);
    EXPECT_EQ(screen.h.pixel(960 + 100, 360), 0xFF1E2028u);  // the palette view below shows none of it
}

}  // namespace

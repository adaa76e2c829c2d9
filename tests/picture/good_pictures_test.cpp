// Good pictures of every PNG colour type and both JPEG codings decode to the pixels drawn into them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/image/picture_decoder.h"
#include "expected_pixels.h"

namespace picture_test {
namespace {

using Expected = std::function<uint32_t(int x, int y)>;

struct ExactPicture {
    const char* file;
    int width;
    int height;
    Expected pixel;
};

void PrintTo(const ExactPicture& c, std::ostream* out) { *out << c.file; }

uint32_t rgba_pixel(int x, int y) { return argb(alpha(x, y), red(x, y), green(x, y), blue(x, y)); }

uint32_t rgba16_pixel(int x, int y) {
    return argb(scaled_16(alpha(x, y), x, y), scaled_16(red(x, y), x, y), scaled_16(green(x, y), x, y),
                scaled_16(blue(x, y), x, y));
}

uint32_t rgb16_pixel(int x, int y) {
    return argb(255, scaled_16(red(x, y), x, y), scaled_16(green(x, y), x, y), scaled_16(blue(x, y), x, y));
}

uint32_t grey16_pixel(int x, int y) {
    const int g = scaled_16(grey(x, y), x, y);
    return argb(255, g, g, g);
}

uint32_t grey_alpha16_pixel(int x, int y) {
    const int g = scaled_16(grey(x, y), x, y);
    return argb(scaled_16(alpha(x, y), x, y), g, g, g);
}

// The key pixels are transparent and keep their colour.
uint32_t grey16_keyed_pixel(int x, int y) {
    const int key = scaled_sample(kGreyKey);
    return is_key_pixel(x, y) ? argb(0, key, key, key) : grey16_pixel(x, y);
}

uint32_t rgb16_keyed_pixel(int x, int y) {
    if (!is_key_pixel(x, y)) return rgb16_pixel(x, y);
    return argb(0, scaled_sample(kRgbKey[0]), scaled_sample(kRgbKey[1]), scaled_sample(kRgbKey[2]));
}

uint32_t stripes16_pixel(int, int y) {
    const int* stripe = y % 2 ? kStripeOdd : kStripeEven;
    return argb(255, scaled_sample(stripe[0]), scaled_sample(stripe[1]), scaled_sample(stripe[2]));
}

uint32_t palette_pixel(int x, int y) {
    static constexpr uint32_t palette[6] = {0x00FF0000, 0x8000FF00, 0xFF0000FF, 0x40FFFFFF, 0xFF0A141E, 0xFFC86432};
    return palette[(x + 2 * y) % 6];
}

const ExactPicture kExactPictures[] = {
    {"rgba8.png", 7, 5, rgba_pixel},
    {"png_named.jpg", 7, 5, rgba_pixel},
    {"rgba16.png", 7, 5, rgba16_pixel},
    {"palette_trns.png", 5, 4, palette_pixel},
    {"grey8.png", 9, 3, [](int x, int y) { return argb(255, grey(x, y), grey(x, y), grey(x, y)); }},
    {"grey_alpha8.png", 6, 4, [](int x, int y) { return argb(alpha(x, y), grey(x, y), grey(x, y), grey(x, y)); }},
    {"grey1.png", 11, 3, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u; }},
    {"interlaced.png", 11, 10, [](int x, int y) { return argb(255, red(x, y), green(x, y), blue(x, y)); }},
    // Sixteen bits per sample, each kind plain and interlaced: every row differs from the one above.
    {"rgba16_interlaced.png", 7, 5, rgba16_pixel},
    {"rgb16.png", 5, 9, rgb16_pixel},
    {"rgb16_interlaced.png", 5, 9, rgb16_pixel},
    {"grey16.png", 5, 9, grey16_pixel},
    {"grey16_interlaced.png", 5, 9, grey16_pixel},
    {"grey_alpha16.png", 5, 9, grey_alpha16_pixel},
    {"grey_alpha16_interlaced.png", 5, 9, grey_alpha16_pixel},
    {"grey16_trns.png", 5, 9, grey16_keyed_pixel},
    {"grey16_trns_interlaced.png", 5, 9, grey16_keyed_pixel},
    {"rgb16_trns.png", 5, 9, rgb16_keyed_pixel},
    {"rgb16_trns_interlaced.png", 5, 9, rgb16_keyed_pixel},
    {"stripes16.png", 4, 9, stripes16_pixel},
    {"stripes16_interlaced.png", 4, 9, stripes16_pixel},
};

class ExactPictures : public testing::TestWithParam<ExactPicture> {};

TEST_P(ExactPictures, EveryPixelIsTheOneDrawn) {
    const ExactPicture& expected = GetParam();
    std::string why;
    std::optional<engine::Picture> picture = engine::decode_picture_file(picture_path(expected.file), &why);
    ASSERT_TRUE(picture) << why;
    ASSERT_EQ(picture->width, expected.width);
    ASSERT_EQ(picture->height, expected.height);
    ASSERT_EQ(picture->pixels.size(), static_cast<size_t>(expected.width * expected.height));
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            ASSERT_EQ(picture->at(x, y), expected.pixel(x, y)) << "at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Png, ExactPictures, testing::ValuesIn(kExactPictures),
                         [](const auto& info) { return test_name(info.param.file); });

// Literal words, so that a channel swapped in both the formulas and the decoder still shows.
TEST(PinnedPixels, ChannelsLandInAaRrGgBbOrder) {
    struct Pin {
        const char* file;
        int x, y;
        uint32_t argb;
    };
    const Pin pins[] = {
        {"rgba8.png", 0, 0, 0x00000703},      {"rgba8.png", 6, 4, 0xCA0ADB7B},
        {"rgba8.png", 3, 2, 0xE5857121},      {"interlaced.png", 10, 9, 0xFFD5E4C5},
        {"interlaced.png", 5, 3, 0xFFDAA64E}, {"palette_trns.png", 1, 0, 0x8000FF00},
        {"palette_trns.png", 4, 3, 0xFF0A141E},
    };
    for (const Pin& pin : pins) {
        std::optional<engine::Picture> picture = engine::decode_picture_file(picture_path(pin.file));
        ASSERT_TRUE(picture) << pin.file;
        EXPECT_EQ(picture->at(pin.x, pin.y), pin.argb) << pin.file << " at " << pin.x << "," << pin.y;
    }
}

struct JpegPicture {
    const char* file;
    bool grey;
};

void PrintTo(const JpegPicture& c, std::ostream* out) { *out << c.file; }

// Four flat 16 x 16 quadrants: red, green, blue, white (grey.jpg holds their luma).
uint32_t quadrant_colour(int x, int y, bool grey) {
    static constexpr uint32_t colours[4] = {0xFFDC1E28, 0xFF1EC83C, 0xFF2832D2, 0xFFFAFAFA};
    static constexpr uint32_t greys[4] = {0xFF474747, 0xFF9A9A9A, 0xFF3B3B3B, 0xFFFAFAFA};
    int quadrant = (y >= 16) * 2 + (x >= 16);
    return grey ? greys[quadrant] : colours[quadrant];
}

int channel_distance(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
    }
    return worst;
}

class JpegPictures : public testing::TestWithParam<JpegPicture> {};

TEST_P(JpegPictures, QuadrantsKeepTheirColourAndAreOpaque) {
    std::string why;
    std::optional<engine::Picture> picture = engine::decode_picture_file(picture_path(GetParam().file), &why);
    ASSERT_TRUE(picture) << why;
    ASSERT_EQ(picture->width, 32);
    ASSERT_EQ(picture->height, 32);
    for (uint32_t pixel : picture->pixels) ASSERT_EQ(pixel >> 24, 0xFFu);
    // Two pixels or more from the quadrants' borders, where the upsampled colour blends.
    const int places[][2] = {{0, 0}, {5, 9}, {13, 13}, {18, 0}, {29, 7}, {3, 18}, {13, 31}, {20, 20}, {31, 31}};
    for (const auto& place : places) {
        int x = place[0], y = place[1];
        EXPECT_LE(channel_distance(picture->at(x, y), quadrant_colour(x, y, GetParam().grey)), 8)
            << "at " << x << "," << y << ": " << std::hex << picture->at(x, y);
    }
}

// The four-channel ones: as print tools save them (YCCK with the Adobe marker), and CMYK with
// the Adobe marker (inks stored inverted) and without it (inks stored as they are).
INSTANTIATE_TEST_SUITE_P(Jpeg, JpegPictures,
                         testing::Values(JpegPicture{"baseline.jpg", false}, JpegPicture{"progressive.jpg", false},
                                         JpegPicture{"grey.jpg", true}, JpegPicture{"ycck_adobe.jpg", false},
                                         JpegPicture{"cmyk_adobe.jpg", false}, JpegPicture{"cmyk_plain.jpg", false}),
                         [](const auto& info) { return test_name(info.param.file); });

// Every block of these two is flat with quantisers of 1, so the inks decode exactly and the only
// rounding is the ink-to-RGB arithmetic: each quadrant is exactly the colour its inks were made from.
TEST(CmykJpegs, FlatQuadrantsComeOutExactlyWithOrWithoutTheAdobeMarker) {
    for (const char* file : {"cmyk_adobe.jpg", "cmyk_plain.jpg"}) {
        std::string why;
        std::optional<engine::Picture> picture = engine::decode_picture_file(picture_path(file), &why);
        ASSERT_TRUE(picture) << file << ": " << why;
        ASSERT_EQ(picture->width, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(picture->at(x, y), quadrant_colour(x, y, false)) << file << " at " << x << "," << y;
    }
}

}  // namespace
}  // namespace picture_test

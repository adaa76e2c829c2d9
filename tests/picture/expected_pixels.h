#pragma once
// The pixel formulas that tests/data/pictures/make_pictures.py drew the good PNGs with.
#include <cctype>
#include <cstdint>
#include <string>

namespace picture_test {

inline int red(int x, int y) { return (x * 37 + y * 11) & 255; }
inline int green(int, int y) { return (y * 53 + 7) & 255; }
inline int blue(int x, int y) { return (x * y * 5 + 3) & 255; }
inline int alpha(int x, int y) { return (x * 29 + y * 71) & 255; }
inline int low_byte(int x, int y) { return (x * 7 + y * 13 + 1) & 255; }
inline int grey(int x, int y) { return (x * 23 + y * 41) & 255; }

inline uint32_t argb(int a, int r, int g, int b) {
    return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
           static_cast<uint32_t>(b);
}

// A 16-bit sample brought to 8 bits with rounding.
inline int scaled_sample(int sample) { return (sample * 255 + 32767) / 65535; }

// A 16-bit sample with high byte v and the low byte from the formula, brought to 8 bits.
inline int scaled_16(int v, int x, int y) { return scaled_sample(v * 256 + low_byte(x, y)); }

// The transparent grey and colour of the 16-bit tRNS pictures, at the pixels where x + y is a
// multiple of 3, and the colours of the 16-bit stripes (even rows, odd rows).
inline constexpr int kGreyKey = 0x1234;
inline constexpr int kRgbKey[3] = {0x1234, 0xABCD, 0x0F0F};
inline constexpr int kStripeEven[3] = {0xFFFF, 0x8080, 0x0000};
inline constexpr int kStripeOdd[3] = {0x0000, 0x4040, 0xFFFF};
inline bool is_key_pixel(int x, int y) { return (x + y) % 3 == 0; }

inline std::string picture_path(const std::string& name) {
    return std::string(TALVEN_SOURCE_DIR) + "/tests/data/pictures/" + name;
}

// A file name as a test name: letters and digits kept, the rest "_".
inline std::string test_name(std::string file) {
    for (char& c : file) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return file;
}

}  // namespace picture_test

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

// A 16-bit sample (high byte v, low byte from the formula) brought to 8 bits with rounding.
inline int scaled_16(int v, int x, int y) { return ((v * 256 + low_byte(x, y)) * 255 + 32767) / 65535; }

inline std::string picture_path(const std::string& name) {
    return std::string(TALVEN_SOURCE_DIR) + "/tests/data/pictures/" + name;
}

// A file name as a test name: letters and digits kept, the rest "_".
inline std::string test_name(std::string file) {
    for (char& c : file) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return file;
}

}  // namespace picture_test

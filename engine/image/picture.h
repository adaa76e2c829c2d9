#pragma once
// A decoded picture in memory: the layer's bitmap data.
#include <cstdint>
#include <vector>

namespace engine {

// Pixels are 32-bit ARGB (0xAARRGGBB), row by row from the top-left, not premultiplied.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace engine

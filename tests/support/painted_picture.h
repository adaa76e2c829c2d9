#pragma once
// A picture whose every pixel a function of its column and row gives.
#include <cstdint>
#include <memory>

#include "engine/image/picture.h"

namespace test_support {

template <typename PixelAt>
std::shared_ptr<engine::Picture> painted_picture(int width, int height, PixelAt pixel_at) {
    auto p = std::make_shared<engine::Picture>();
    p->width = width;
    p->height = height;
    p->pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p->pixels[static_cast<size_t>(y) * width + x] = pixel_at(x, y);
    return p;
}

}  // namespace test_support

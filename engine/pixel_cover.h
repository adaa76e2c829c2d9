#pragma once
// Which pixels of a picture show: those that are not wholly transparent lie within
// `shown` (empty when none does); `opaque` when every pixel is wholly opaque.
#include <SDL2/SDL.h>

#include <cstdint>

namespace engine {

struct PixelCover {
    SDL_Rect shown{0, 0, 0, 0};
    bool opaque = false;
};

// The cover of `width` x `height` ARGB pixels, row by row: the smallest rectangle
// holding every pixel that is not wholly transparent.
PixelCover cover_of(const uint32_t* pixels, int width, int height);

}  // namespace engine

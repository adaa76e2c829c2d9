#pragma once
// A software renderer drawing into a surface in memory, for drawing frames
// without a window and reading their pixels.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/texture.h"

namespace engine {

class HeadlessCanvas {
public:
    HeadlessCanvas(int width, int height);
    SDL_Renderer* renderer() const { return renderer_.get(); }
    // 0xAARRGGBB of a pixel of the last drawn frame.
    uint32_t pixel(int x, int y) const;
    // Every pixel of the last drawn frame, row by row.
    std::vector<uint32_t> pixels() const;
    void clear(uint32_t argb);
    bool save_bmp(const char* path) const { return SDL_SaveBMP(surface_.get(), path) == 0; }

private:
    SurfacePtr surface_;
    RendererPtr renderer_;
};

}  // namespace engine

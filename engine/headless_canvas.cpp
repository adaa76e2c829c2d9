/*
 * Draws into a 32-bit ARGB surface in memory through a software renderer and reads the result back
 * as 0xAARRGGBB words.
 */
#include "engine/headless_canvas.h"

#include <cstring>
#include <stdexcept>

#include "engine/render_context.h"

namespace engine {

HeadlessCanvas::HeadlessCanvas(int width, int height) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    // Failures throw, so a constructed canvas always holds both a surface and its renderer.
    if (!surface_) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
}

uint32_t HeadlessCanvas::pixel(int x, int y) const {
    // Coordinates outside the surface read as 0, the same as a fully transparent black pixel.
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(surface_->pixels) +
                                                        static_cast<size_t>(y) * surface_->pitch);
    return row[x];
}

std::vector<uint32_t> HeadlessCanvas::pixels() const {
    std::vector<uint32_t> out(static_cast<size_t>(surface_->w) * surface_->h);
    // Rows are copied one at a time because the surface's pitch may add padding beyond width times
    // 4 bytes; the result is packed, with pixel (x, y) at y * width + x.
    for (int y = 0; y < surface_->h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * surface_->w,
                    static_cast<const char*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch,
                    static_cast<size_t>(surface_->w) * 4);
    return out;
}

void HeadlessCanvas::clear(uint32_t argb) {
    set_draw_color(renderer_.get(), argb);
    SDL_RenderClear(renderer_.get());
}

}  // namespace engine

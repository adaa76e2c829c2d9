#pragma once
// What a display object needs to draw itself into one camera.
#include <SDL2/SDL.h>

#include <cstdint>

namespace engine {

class Camera;

// Makes `argb` (0xAARRGGBB) the renderer's draw colour.
inline void set_draw_color(SDL_Renderer* renderer, uint32_t argb) {
    SDL_SetRenderDrawColor(renderer, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24);
}

struct RenderContext {
    SDL_Renderer* renderer = nullptr;
    Camera* camera = nullptr;

    // Fills the whole of the current camera's view, blending by the colour's alpha.
    void fill_camera(uint32_t argb) const;
};

}  // namespace engine

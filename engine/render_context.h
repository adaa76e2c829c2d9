#pragma once
// What a display object needs to draw itself into one camera.
#include <SDL2/SDL.h>

#include <cstdint>

namespace engine {

class Camera;

struct RenderContext {
    SDL_Renderer* renderer = nullptr;
    Camera* camera = nullptr;

    // Fills the whole of the current camera's view, blending by the colour's alpha.
    void fill_camera(uint32_t argb) const;
};

}  // namespace engine

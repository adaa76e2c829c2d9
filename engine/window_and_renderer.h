#pragma once
// The window of a configuration's window record and the renderer that suits the
// machine: OpenGL where a GPU runs it; SDL's software renderer, with a window not
// made for OpenGL, where OpenGL itself would run on the CPU (Mesa's llvmpipe,
// softpipe or swrast): such a rasteriser spends several threads on every frame
// that the software renderer draws in a fraction of the time. Where the software
// renderer cannot write the window (a display of 30 bits per pixel), OpenGL on the
// CPU after all.
#include <string>

#include "engine/config.h"
#include "engine/texture.h"

namespace engine {

struct WindowAndRenderer {
    WindowPtr window;
    RendererPtr renderer;
};

// Throws std::runtime_error when no window or renderer can be made.
WindowAndRenderer open_window_and_renderer(const ConfigRecord& window_record);

// GL_RENDERER of the current OpenGL context; empty when there is none.
std::string current_gl_renderer();

// Whether an OpenGL renderer name (GL_RENDERER) names a rasteriser that runs on the CPU.
bool is_software_rasteriser(const std::string& gl_renderer);

}  // namespace engine

#pragma once
// A window drawn by SDL's OpenGL renderer on a given X display (a private Xvfb,
// where OpenGL is Mesa's llvmpipe on the CPU, which the editor itself would refuse
// for the software renderer). OpenGL, the X libraries and D-Bus keep memory to the
// end of a process, which the leak checker of the sanitizer build would report as
// the test's: make the window in a child process (support/child_process.h), or
// pause the leak checker while it is in use. The environment it sets for SDL is
// put back when it goes.
#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "engine/window_and_renderer.h"

namespace test_support {

// An environment variable set for the object's life, then put back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class OpenGlWindow {
public:
    // A shown window of width x height on the display. On failure renderer() is
    // null and why() says what failed.
    OpenGlWindow(const std::string& display, int width, int height)
        : width_(width), height_(height), display_("DISPLAY", display), driver_("SDL_VIDEODRIVER", "x11") {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            why_ = std::string("no video: ") + SDL_GetError();
            return;
        }
        video_ = true;
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        window_.reset(SDL_CreateWindow("OpenGL window", 0, 0, width, height, SDL_WINDOW_OPENGL));
        if (window_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
        if (!renderer_) why_ = std::string("no OpenGL renderer: ") + SDL_GetError();
    }
    OpenGlWindow(const OpenGlWindow&) = delete;
    OpenGlWindow& operator=(const OpenGlWindow&) = delete;
    ~OpenGlWindow() {
        renderer_.reset();
        window_.reset();
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Renderer* renderer() const { return renderer_.get(); }
    const std::string& why() const { return why_; }

    // SDL's name of the renderer ("opengl") and OpenGL's own (GL_RENDERER).
    std::string renderer_name() const {
        SDL_RendererInfo info;
        return renderer_ && SDL_GetRendererInfo(renderer_.get(), &info) == 0 ? info.name : "";
    }
    std::string gl_renderer() const { return renderer_ ? engine::current_gl_renderer() : ""; }

    // 0xAARRGGBB of every pixel of the frame drawn so far, row by row.
    std::vector<uint32_t> read_pixels() const {
        std::vector<uint32_t> pixels(static_cast<size_t>(width_) * height_);
        SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width_ * 4);
        return pixels;
    }

private:
    int width_, height_;
    ScopedEnv display_, driver_;
    // No desktop bus: SDL's X11 video would have the bus library start one for the
    // display, and that library keeps what it read from the attempt.
    ScopedEnv bus_{"DBUS_SESSION_BUS_ADDRESS", "disabled:"};
    bool video_ = false;
    engine::WindowPtr window_;
    engine::RendererPtr renderer_;
    std::string why_;
};

}  // namespace test_support

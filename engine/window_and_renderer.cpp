#include "engine/window_and_renderer.h"

#include <cctype>
#include <filesystem>
#include <stdexcept>

namespace engine {

namespace {

Uint32 window_flags(const ConfigRecord& w) {
    Uint32 flags = 0;
    if (window_bool(w, "resizable", false)) flags |= SDL_WINDOW_RESIZABLE;
    if (window_bool(w, "borderless", false)) flags |= SDL_WINDOW_BORDERLESS;
    if (window_bool(w, "fullscreen", false)) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (window_bool(w, "hidden", false)) flags |= SDL_WINDOW_HIDDEN;
    if (window_bool(w, "maximized", false)) flags |= SDL_WINDOW_MAXIMIZED;
    if (window_bool(w, "minimized", false)) flags |= SDL_WINDOW_MINIMIZED;
    if (window_bool(w, "alwaysOnTop", false)) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (window_bool(w, "allowHighDPI", false)) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    return flags;
}

int window_position(const ConfigRecord& w, const std::string& key) {
    const ConfigValue* v = find_key(w, key);
    if (v && v->as_int()) return *v->as_int();
    return static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(window_int(w, "display", 0)));
}

WindowPtr open_window(const ConfigRecord& w, Uint32 flags) {
    const std::string title = window_string(w, "title", "");
    return WindowPtr(SDL_CreateWindow(title.c_str(), window_position(w, "x"), window_position(w, "y"),
                                      window_int(w, "width", 1280), window_int(w, "height", 720), flags));
}

Uint32 vsync_flag(const ConfigRecord& w) { return window_bool(w, "vsync", false) ? SDL_RENDERER_PRESENTVSYNC : 0; }

// Hardware OpenGL on Linux needs a DRM device or NVIDIA's; without one it can only
// be a rasteriser on the CPU, which making a context would take tens of
// milliseconds at start to tell.
bool gpu_device_present() {
#ifdef __linux__
    std::error_code ignored;
    return std::filesystem::exists("/dev/dri", ignored) || std::filesystem::exists("/dev/nvidiactl", ignored);
#else
    return true;
#endif
}

// The OpenGL window and renderer, kept only when a GPU runs them unless `on_the_cpu_too`;
// the window stays hidden until then. Empty otherwise.
WindowAndRenderer try_opengl(const ConfigRecord& w, bool on_the_cpu_too) {
    const Uint32 flags = window_flags(w);
    WindowAndRenderer out;
    out.window = open_window(w, flags | SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (out.window)
        out.renderer.reset(SDL_CreateRenderer(out.window.get(), -1, SDL_RENDERER_ACCELERATED | vsync_flag(w)));
    if (!out.renderer || (!on_the_cpu_too && is_software_rasteriser(current_gl_renderer()))) return {};
    if (!(flags & SDL_WINDOW_HIDDEN)) SDL_ShowWindow(out.window.get());
    return out;
}

// SDL's software renderer with a plain window; empty, with the reason in `why`, when
// either cannot be made.
WindowAndRenderer try_software(const ConfigRecord& w, std::string& why) {
    // Without this SDL makes an OpenGL context of its own to decide how to show the
    // window's surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    WindowAndRenderer out;
    out.window = open_window(w, window_flags(w));
    if (!out.window) {
        why = std::string("cannot open the window: ") + SDL_GetError();
        return {};
    }
    out.renderer.reset(SDL_CreateRenderer(out.window.get(), -1, SDL_RENDERER_SOFTWARE | vsync_flag(w)));
    if (!out.renderer) {
        why = std::string("cannot make the renderer: ") + SDL_GetError();
        return {};
    }
    return out;
}

}  // namespace

std::string current_gl_renderer() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get_string ? get_string(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool is_software_rasteriser(const std::string& gl_renderer) {
    std::string name = gl_renderer;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Mesa's rasterisers on the CPU; the classic swrast driver calls itself "Software Rasterizer".
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

WindowAndRenderer open_window_and_renderer(const ConfigRecord& w) {
    const bool software_asked = !window_bool(w, "hardware", true) || window_string(w, "renderer", "") == "software";
    if (!software_asked && gpu_device_present())
        if (WindowAndRenderer gl = try_opengl(w, false); gl.renderer) return gl;
    std::string why;
    if (WindowAndRenderer software = try_software(w, why); software.renderer) return software;
    // The software renderer writes only the window formats SDL knows (not 10-bit
    // colour, for one); OpenGL draws on any display that has it, on the CPU if need be.
    if (WindowAndRenderer gl = try_opengl(w, true); gl.renderer) return gl;
    throw std::runtime_error(why);
}

}  // namespace engine

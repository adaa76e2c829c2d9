#include "engine/application.h"

#include <cstdio>
#include <stdexcept>

#include "engine/game.h"
#include "engine/input_events.h"

namespace engine {

SdlVideo::SdlVideo() {
    // Without this SDL's X11 backend drops a button press that it handles within
    // 10 ms of handling a focus gain. It handles queued events in one batch, so a
    // click made while the editor was busy after a file chooser closed (the focus
    // came back long before) would be lost. Every press counts; the game decides
    // what a press across a focus change means.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
}

SdlVideo::~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

static Uint32 window_flags(const ConfigRecord& w) {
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

static int window_position(const ConfigRecord& w, const std::string& key) {
    const ConfigValue* v = find_key(w, key);
    return v && v->as_int() ? *v->as_int() : static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(window_int(w, "display", 0)));
}

Application::Application(const ConfigRecord& config) {
    start_counter_ = SDL_GetPerformanceCounter();
    ConfigRecord empty;
    const ConfigRecord* w = &empty;
    if (const ConfigValue* windows = find_key(config, "windows"))
        if (const ConfigList* list = windows->as_list(); list && !list->empty() && list->front().as_record())
            w = list->front().as_record();
    if (const ConfigValue* fps = find_key(config, "fps"); fps && fps->as_int()) set_frame_rate(*fps->as_int());
    stage_color_ = static_cast<uint32_t>(window_int(*w, "background", 0xFFFFFF));

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    std::string title = window_string(*w, "title", "");
    std::string renderer_name = window_string(*w, "renderer", "");
    bool hardware = window_bool(*w, "hardware", true) && renderer_name != "software";
    // A window made for OpenGL from the start is not made a second time by the renderer.
    Uint32 flags_for_window = window_flags(*w) | (hardware ? SDL_WINDOW_OPENGL : 0);
    window_.reset(SDL_CreateWindow(title.c_str(), window_position(*w, "x"), window_position(*w, "y"),
                                   window_int(*w, "width", 1280), window_int(*w, "height", 720), flags_for_window));
    if (!window_ && hardware)
        window_.reset(SDL_CreateWindow(title.c_str(), window_position(*w, "x"), window_position(*w, "y"),
                                       window_int(*w, "width", 1280), window_int(*w, "height", 720), window_flags(*w)));
    if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());

    Uint32 flags = hardware ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE;
    if (window_bool(*w, "vsync", false)) flags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, flags));
    if (!renderer_ && hardware) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) throw std::runtime_error(std::string("cannot make the renderer: ") + SDL_GetError());
    SDL_GetWindowSize(window_.get(), &stage_width_, &stage_height_);
}

Application::~Application() = default;

double Application::now_ms() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_counter_) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void Application::set_fullscreen(bool on) {
    SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Application::fullscreen() const {
    return (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Application::set_logical_size(int width, int height) {
    SDL_RenderSetLogicalSize(renderer_.get(), width, height);
}

void Application::handle_event(const SDL_Event& e, Game& game) {
    if (e.type == SDL_QUIT) {
        quit(0);
    } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
        if (!e.key.repeat) set_fullscreen(!fullscreen());
    } else {
        send_input_event(e, game);
    }
}

int Application::exec(Game& game) {
    running_ = true;
    SDL_Renderer* r = renderer_.get();
    double next_frame = now_ms();
    while (running_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle_event(e, game);
        if (!running_) break;
        if (game.frame(now_ms())) {
            SDL_SetRenderDrawColor(r, (stage_color_ >> 16) & 0xFF, (stage_color_ >> 8) & 0xFF, stage_color_ & 0xFF, 255);
            SDL_RenderClear(r);
            game.draw(r);
            SDL_RenderPresent(r);
        }
        next_frame += 1000.0 / frame_rate_;
        double now = now_ms();
        if (next_frame < now) next_frame = now;  // a long frame (a dialog) is not made up
        SDL_Delay(static_cast<Uint32>(next_frame - now));
    }
    return exit_code_;
}

void show_error_box(const std::string& caption, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr);
}

}  // namespace engine

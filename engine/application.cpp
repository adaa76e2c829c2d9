#include "engine/application.h"

#include <cstdio>
#include <stdexcept>

#include "engine/dialogs/file_chooser_module.h"
#include "engine/game.h"
#include "engine/input_events.h"
#include "engine/render_context.h"
#include "engine/window_and_renderer.h"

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
    // The window system's own events: its focus reports, in order with the presses,
    // and the presses SDL drops (see InputEvents).
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

SdlVideo::~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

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
    WindowAndRenderer opened = open_window_and_renderer(*w);
    window_ = std::move(opened.window);
    renderer_ = std::move(opened.renderer);
    SDL_GetWindowSize(window_.get(), &stage_width_, &stage_height_);
    file_chooser_ = std::make_shared<FileChooserModule>(file_chooser_module_path());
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
        input_events_.send(e, game);
    }
}

// Whether the logical picture, scaled, covers the whole window (no bars around it).
static bool viewport_fills_output(SDL_Renderer* r) {
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(r, &out_w, &out_h);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(r, &viewport);
    float scale_x = 1, scale_y = 1;
    SDL_RenderGetScale(r, &scale_x, &scale_y);
    return viewport.x == 0 && viewport.y == 0 && viewport.w * scale_x >= static_cast<float>(out_w) &&
           viewport.h * scale_y >= static_cast<float>(out_h);
}

// The file chooser module loads on a thread of its own from the first frame on: beside the
// editor's own start it would hold the first frame back by more than it saves. A module that
// cannot be loaded ends the run at the next pass of the event loop, before any input that came
// after the first frame reaches the game: never at a dialog, where it would cost the user's work.
// The load is over by then in the normal run; the frame interval is longer.
void Application::check_file_chooser(bool first_frame_shown) {
    if (file_chooser_checked_ || !first_frame_shown) return;
    if (const std::string& failure = file_chooser_->failure(); !failure.empty()) throw std::runtime_error(failure);
    file_chooser_checked_ = true;
}

int Application::exec(Game& game) {
    running_ = true;
    SDL_Renderer* r = renderer_.get();
    double next_frame = now_ms();
    bool presented = false;
    while (running_) {
        check_file_chooser(presented);
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle_event(e, game);
        if (!running_) break;
        if (game.frame(now_ms())) {
            // The stage shows only where the game draws nothing.
            if (!game.covers_whole_area() || !viewport_fills_output(r)) {
                set_draw_color(r, stage_color_ | 0xFF000000u);
                SDL_RenderClear(r);
            }
            game.draw(r);
            SDL_RenderPresent(r);
            if (!presented) file_chooser_->start();
            presented = true;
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

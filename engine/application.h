#pragma once
// The platform application: the SDL window and renderer made from the
// configuration's first window record, and the native event loop that delivers
// frames to the game at the stage's frame rate.
#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/config.h"
#include "engine/input_events.h"
#include "engine/texture.h"

namespace engine {

class FileChooserModule;
class Game;

// Starts SDL's video subsystem for the life of the object.
class SdlVideo {
public:
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

class Application {
public:
    // Opens the window; throws std::runtime_error when SDL fails.
    explicit Application(const ConfigRecord& config);
    ~Application();

    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    // The stage's size: the window's size when the stage is made.
    int stage_width() const { return stage_width_; }
    int stage_height() const { return stage_height_; }
    uint32_t stage_color() const { return stage_color_; }

    void set_frame_rate(int fps) { frame_rate_ = fps > 0 ? fps : 1; }
    int frame_rate() const { return frame_rate_; }
    void set_fullscreen(bool on);
    bool fullscreen() const;
    // Fixes the logical picture size; the renderer scales it uniformly to the window and centres it.
    void set_logical_size(int width, int height);

    // Runs the event loop, handing events and frames to the game, until quit; returns the exit code.
    int exec(Game& game);
    void quit(int code) {
        running_ = false;
        exit_code_ = code;
    }
    // Milliseconds since the application was made.
    double now_ms() const;
    // The file chooser module; exec() loads it once the first frame is shown.
    const std::shared_ptr<FileChooserModule>& file_chooser() const { return file_chooser_; }

private:
    void handle_event(const SDL_Event& event, Game& game);
    void check_file_chooser(bool first_frame_shown);

    SdlVideo video_;
    WindowPtr window_;
    RendererPtr renderer_;
    std::shared_ptr<FileChooserModule> file_chooser_;
    bool file_chooser_checked_ = false;
    InputEvents input_events_;
    int stage_width_ = 0, stage_height_ = 0;
    uint32_t stage_color_ = 0xFFFFFF;
    int frame_rate_ = 60;
    bool running_ = false;
    int exit_code_ = 0;
    uint64_t start_counter_ = 0;
};

// A message box with an OK button and no owner window; also printed to stderr.
void show_error_box(const std::string& caption, const std::string& text);

}  // namespace engine

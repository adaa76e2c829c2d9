#pragma once
// The game object: owns the current state, runs the fixed-step update loop, keeps
// the input and the camera list, and draws through the cameras.
#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/camera.h"
#include "engine/fixed_step_clock.h"
#include "engine/input.h"
#include "engine/input_queue.h"
#include "engine/kept_frame.h"
#include "engine/state.h"

namespace engine {

class FileDialogs;

// The framework's camera list, drawn in order (first at the bottom).
class CameraList {
public:
    Camera* add(std::unique_ptr<Camera> camera);
    const std::vector<Camera*>& list() const { return list_; }
    Camera* default_camera() const { return list_.empty() ? nullptr : list_.front(); }
    // Drops every camera and makes a new default one over the whole game area.
    void reset(int width, int height, double zoom);

private:
    std::vector<std::unique_ptr<Camera>> owned_;
    std::vector<Camera*> list_;
};

using StateFactory = std::function<std::unique_ptr<State>()>;

struct GameSettings {
    int width = 0;   // 0: the stage's width
    int height = 0;  // 0: the stage's height
    double zoom = 1.0;
    int update_rate = 120;
    int draw_rate = 30;
    bool skip_splash = true;
    bool start_fullscreen = false;
};

class Game {
public:
    static constexpr int kFocusLostFrameRate = 10;

    Game(const GameSettings& settings, int stage_width, int stage_height, StateFactory initial_state);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The logical game size, fixed for the whole run.
    const int width;
    const int height;
    const double zoom;

    Keyboard keys;
    Mouse mouse;
    // The platform's input events, applied to `keys` and `mouse` at the start of each step.
    InputQueue input{keys, mouse};
    CameraList cameras;
    // With a software renderer, whether the frame under a sub-state is kept as one
    // picture while nothing it shows changes (see KeptFrame); false draws every
    // frame afresh.
    bool keeps_frames = true;
    double elapsed = 0;  // seconds handed to the current update step
    // Uniform random numbers from 0 up to but excluding 1; tests may replace it.
    std::function<double()> random;

    // Services of the platform, set by whoever runs the game (tests set their own).
    FileDialogs* dialogs = nullptr;
    std::function<void(int)> on_stage_frame_rate;  // the stage's frame rate changes
    std::function<void(bool)> on_display_fullscreen;

    // Added to the stage: leaves full screen, sets the frame rate, makes the first state.
    void start(double now_ms);
    // One frame at `now_ms` milliseconds of the run; returns true when it should be drawn.
    bool frame(double now_ms);
    void step();
    void draw(SDL_Renderer* renderer);
    // Draws the frame through the cameras, never from a kept frame, and leaves a
    // kept frame as it is (tests compare the two).
    void draw_afresh(SDL_Renderer* renderer);
    // Whether a drawn frame sets every pixel of the game area (views with opaque
    // backgrounds cover it).
    bool covers_whole_area() const;

    // The window lost or got back the input focus; a report of the state the
    // game is already in changes nothing (the platform may report a change twice).
    void focus_lost();
    void focus_gained();
    bool has_focus() const { return focused_; }
    int stage_frame_rate() const { return stage_frame_rate_; }

    State* state() const { return state_.get(); }
    void request_state(std::unique_ptr<State> next);
    // Requests a fresh instance of the current state's class.
    void reset_state();
    void reset_inputs();

    const KeptFrame& kept_frame() const { return kept_frame_; }
    const FixedStepClock& clock() const { return clock_; }
    int steps_run() const { return steps_run_; }

private:
    void switch_state();
    void set_stage_frame_rate(int rate);
    bool draw_kept_picture(SDL_Renderer* renderer, Camera& cam);
    bool draw_kept_frame(SDL_Renderer* renderer);

    StateFactory initial_state_;
    FixedStepClock clock_;
    int draw_rate_;
    bool start_fullscreen_;
    bool focused_ = true;
    int stage_frame_rate_ = 0;
    double start_ms_ = 0;
    double last_ticks_ = 0;
    int steps_run_ = 0;
    LookRecord frame_look_;  // what the frame drawn now shows, for the kept frame
    KeptFrame kept_frame_;
    std::unique_ptr<State> state_;
    std::unique_ptr<State> requested_state_;
};

// The running game (the framework's globals live on it).
Game& game();
bool has_game();

}  // namespace engine

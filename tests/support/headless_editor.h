#pragma once
// The real game object with the shell's settings and the editor as its first state,
// fed scripted input step by step and drawn headless with the software renderer.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "editor/play_state.h"
#include "engine/assets.h"
#include "engine/fonts.h"
#include "engine/game.h"
#include "engine/headless_canvas.h"
#include "engine/input.h"
#include "shell/document_class.h"

namespace test_support {

inline void load_shipped_assets() {
    engine::Assets& assets = engine::assets();
    assets.default_root_path = std::string(TALVEN_BINARY_DIR) + "/";
    assets.library_paths["default"] = assets.default_root_path + "manifest/default.json";
    assets.load_library("default");
    engine::register_default_font(assets.default_root_path + "assets/fonts/default.pcf");
}

class HeadlessEditor {
public:
    explicit HeadlessEditor(int width = 1280, int height = 720, engine::FileDialogs* dialogs = nullptr)
        : canvas_(width, height),
          game_(std::make_unique<engine::Game>(shell::main_game_settings(), width, height,
                                               [] { return std::make_unique<editor::PlayState>(); })) {
        load_shipped_assets();
        game_->dialogs = dialogs;
        game_->start(0);
    }

    engine::Game& game() { return *game_; }
    editor::PlayState& editor() { return *editor::PlayState::i; }

    void step(int n = 1) {
        for (int k = 0; k < n; ++k) game_->step();
    }
    void draw() {
        canvas_.clear(0xFF000001);
        game_->draw(canvas_.renderer());
    }
    uint32_t pixel(int x, int y) const { return canvas_.pixel(x, y) | 0xFF000000; }
    engine::HeadlessCanvas& canvas() { return canvas_; }

    // Input arrives between steps, as platform events do, through the game's queue.
    void move_mouse(int x, int y) { game_->input.motion(x, y); }
    // The pointer read by the editor's pointer functions, put at (x, y) at once and
    // ahead of any input waiting for a step: for asking where a pixel lies between
    // steps. Put it back before the next step.
    void place_pointer(int x, int y) { game_->mouse.x = x, game_->mouse.y = y; }
    void press_left() { game_->input.button(engine::MouseButton::Left, true); }
    void release_left() { game_->input.button(engine::MouseButton::Left, false); }
    void press_right() { game_->input.button(engine::MouseButton::Right, true); }
    void release_right() { game_->input.button(engine::MouseButton::Right, false); }
    void wheel(int delta) { game_->input.wheel(delta); }
    void press_key(int code) { game_->input.key(code, true); }
    void release_key(int code) { game_->input.key(code, false); }
    // A fresh press seen by one step, then released.
    void tap_key(int code) {
        press_key(code);
        step();
        release_key(code);
        step();
    }
    void click(int x, int y) {
        move_mouse(x, y);
        press_left();
        step();
        release_left();
        step();
    }

private:
    engine::HeadlessCanvas canvas_;
    std::unique_ptr<engine::Game> game_;
};

}  // namespace test_support

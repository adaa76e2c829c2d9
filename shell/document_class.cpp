#include "shell/document_class.h"

#include "editor/play_state.h"

namespace shell {

engine::GameSettings main_game_settings() {
    engine::GameSettings s;
    s.width = 0;  // the stage's size at this moment
    s.height = 0;
    s.zoom = 1.0;
    s.update_rate = 120;
    s.draw_rate = 30;
    s.skip_splash = true;
    s.start_fullscreen = false;
    return s;
}

Main::Main(engine::Application& stage) : dialogs_(engine::make_native_file_dialogs(stage.file_chooser())) {
    game_ = std::make_unique<engine::Game>(main_game_settings(), stage.stage_width(), stage.stage_height(),
                                           [] { return std::make_unique<editor::PlayState>(); });
    game_->dialogs = dialogs_.get();
    game_->on_stage_frame_rate = [&stage](int rate) { stage.set_frame_rate(rate); };
    game_->on_display_fullscreen = [&stage](bool on) { stage.set_fullscreen(on); };
    stage.set_logical_size(game_->width, game_->height);
    // Added to the stage: the game starts and makes the editor state at once.
    game_->start(stage.now_ms());
}

Main::~Main() {
    game_.reset();  // states and their textures go before the dialogs and the renderer
}

}  // namespace shell

#pragma once
// The display root: `Main` makes the game object whose first state is the editor,
// and `DocumentClass` is the `Main` that start-up creates on the stage.
#include <memory>

#include "engine/application.h"
#include "engine/dialogs/file_dialogs.h"
#include "engine/game.h"

namespace shell {

// The game object's parameters.
engine::GameSettings main_game_settings();

class Main {
public:
    explicit Main(engine::Application& stage);
    virtual ~Main();
    engine::Game& game() { return *game_; }

private:
    std::unique_ptr<engine::FileDialogs> dialogs_;
    std::unique_ptr<engine::Game> game_;
};

class DocumentClass : public Main {
public:
    explicit DocumentClass(engine::Application& stage) : Main(stage) {}
};

}  // namespace shell

#pragma once
// The X server's own report of a left button press, as SDL hands it on before it
// handles the press, sent to the game. Made where the X headers (whose macros
// clash with gtest's names) stay out of the tests.
#include "engine/game.h"
#include "engine/input_events.h"

namespace test_support {

void send_window_system_left_press(engine::InputEvents& events, engine::Game& game);

}  // namespace test_support

#pragma once
// The platform's focus, keyboard and mouse events, handed to the game's input.
#include <SDL2/SDL_events.h>

namespace engine {

class Game;

// Applies one SDL event about the window's focus, a key, a mouse button, the
// pointer or the wheel to the game; any other event is left alone.
void send_input_event(const SDL_Event& event, Game& game);

}  // namespace engine

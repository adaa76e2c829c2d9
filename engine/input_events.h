#pragma once
// The platform's focus, keyboard and mouse events, handed to the game's input.
#include <SDL2/SDL_events.h>

#include <array>

namespace engine {

class Game;

class InputEvents {
public:
    // Applies one SDL event about the window's focus, a key, a mouse button, the
    // pointer or the wheel to the game; any other event is left alone.
    void send(const SDL_Event& event, Game& game);

private:
    // The mouse buttons SDL itself holds down (left, middle, right), as its own
    // events said. SDL drops a press of a button it holds, and it goes on holding
    // one whose release it never saw: a button let go over another window that had
    // taken the pointer (a window manager's Alt+Tab). The window system's own press
    // event, which SDL hands on just before it handles the press (SDL_SYSWMEVENT),
    // then stands in for the press SDL drops.
    std::array<bool, 3> sdl_holds_{};
};

}  // namespace engine

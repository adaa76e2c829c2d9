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
    //
    // The window system's own events (SDL_SYSWMEVENT, X11 only), which SDL hands on
    // just before it handles each of them, serve twice:
    // - Its report of a change of focus, in order with the presses. SDL holds its
    //   own report back by 200 ms around a change of display mode, so a press that
    //   came after the real return would otherwise be taken as made without the
    //   focus. The game takes the change as the window system reports it, and SDL's
    //   own later report of the same change changes nothing.
    // - Its press event, standing in for a press SDL drops: SDL drops a press of a
    //   button it holds, and it goes on holding one whose release it never saw (a
    //   button let go over another window that had taken the pointer, a window
    //   manager's Alt+Tab).
    void send(const SDL_Event& event, Game& game);

private:
    // The mouse buttons SDL itself holds down (left, middle, right), as its own
    // events said.
    std::array<bool, 3> sdl_holds_{};
};

}  // namespace engine

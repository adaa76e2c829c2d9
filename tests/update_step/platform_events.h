#pragma once
// The platform's events, fed to the real game object as the application's event
// loop hands them on: SDL's own, and the window system's (X11) that SDL hands on
// just before it handles each. Made where the X headers (whose macros clash with
// gtest's names) stay out of the tests.
#include <SDL2/SDL.h>

#include "engine/game.h"
#include "engine/input_events.h"
#include "support/editor_fixtures.h"

namespace test_support {

// The mode and detail of an X focus event, numbered as X numbers them.
enum class XFocusMode { Normal, Grab, Ungrab, WhileGrabbed };
enum class XFocusDetail { Ancestor, Virtual, Inferior, Nonlinear, NonlinearVirtual, Pointer, PointerRoot, DetailNone };

struct Platform {
    engine::Game& game;
    engine::InputEvents events;

    void send(const SDL_Event& e) { events.send(e, game); }

    void key_down(SDL_Keycode code);
    void key_up(SDL_Keycode code);
    // SDL's reports of the focus.
    void focus_lost();
    void focus_gained();
    // The window system's reports of the focus, which come before SDL's.
    void window_system_focus_out(XFocusMode mode = XFocusMode::Normal, XFocusDetail detail = XFocusDetail::Nonlinear);
    void window_system_focus_in(XFocusMode mode = XFocusMode::Normal, XFocusDetail detail = XFocusDetail::Nonlinear);
    // The window system's report of a press of `sdl_button`, which SDL hands on
    // before it handles the press itself.
    void window_system_press(Uint8 sdl_button = SDL_BUTTON_LEFT);
    void button_down(ScreenPoint p, Uint8 sdl_button = SDL_BUTTON_LEFT);
    void button_up(ScreenPoint p, Uint8 sdl_button = SDL_BUTTON_LEFT);
    // A press as it comes on X11: the window system's report, then SDL's.
    void press(ScreenPoint p, Uint8 sdl_button = SDL_BUTTON_LEFT) {
        window_system_press(sdl_button);
        button_down(p, sdl_button);
    }
    void motion(ScreenPoint p);
};

}  // namespace test_support

/*
 * Each Platform method builds one event and passes it through Platform::send, which hands it to
 * the InputEvents object together with the game, in the order the calls are made. SDL key, focus,
 * button and motion events are value-initialised SDL_Event values with only the fields their kind
 * needs set, so every other field is zero. Window-system reports wrap an X11 XEvent in an
 * SDL_SysWMmsg sent as SDL_SYSWMEVENT, and press sends that report before SDL's own button-down.
 */
#include "platform_events.h"

#include <SDL2/SDL_syswm.h>

namespace test_support {
namespace {

// The enums are cast straight to int for X's mode and detail fields, so these checks tie each
// listed member to X's own Notify constant.
static_assert(static_cast<int>(XFocusMode::Grab) == NotifyGrab);
static_assert(static_cast<int>(XFocusMode::WhileGrabbed) == NotifyWhileGrabbed);
static_assert(static_cast<int>(XFocusDetail::Inferior) == NotifyInferior);
static_assert(static_cast<int>(XFocusDetail::Pointer) == NotifyPointer);
static_assert(static_cast<int>(XFocusDetail::DetailNone) == NotifyDetailNone);

// message lives on this function's stack and e.syswm.msg points at it, so the pointer is valid
// only while send runs.
void send_window_system(Platform& platform, const XEvent& x) {
    SDL_SysWMmsg message{};
    message.subsystem = SDL_SYSWM_X11;
    message.msg.x11.event = x;
    SDL_Event e{};
    e.type = SDL_SYSWMEVENT;
    e.syswm.msg = &message;
    platform.send(e);
}

// type is X's FocusIn or FocusOut, and the mode and detail are cast to the ints X uses.
void send_window_system_focus(Platform& platform, int type, XFocusMode mode, XFocusDetail detail) {
    XEvent x{};
    x.type = type;
    x.xfocus.mode = static_cast<int>(mode);
    x.xfocus.detail = static_cast<int>(detail);
    send_window_system(platform, x);
}

// Only the key code is set; the modifier state and scancode stay zero.
void send_key(Platform& platform, Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    platform.send(e);
}

void send_window_event(Platform& platform, SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    platform.send(e);
}

void send_button(Platform& platform, Uint32 type, ScreenPoint p, Uint8 sdl_button) {
    SDL_Event e{};
    e.type = type;
    e.button.button = sdl_button;
    e.button.x = p.x;
    e.button.y = p.y;
    platform.send(e);
}

}  // namespace

void Platform::key_down(SDL_Keycode code) { send_key(*this, SDL_KEYDOWN, code); }
void Platform::key_up(SDL_Keycode code) { send_key(*this, SDL_KEYUP, code); }
void Platform::focus_lost() { send_window_event(*this, SDL_WINDOWEVENT_FOCUS_LOST); }
void Platform::focus_gained() { send_window_event(*this, SDL_WINDOWEVENT_FOCUS_GAINED); }

void Platform::window_system_focus_out(XFocusMode mode, XFocusDetail detail) {
    send_window_system_focus(*this, FocusOut, mode, detail);
}

void Platform::window_system_focus_in(XFocusMode mode, XFocusDetail detail) {
    send_window_system_focus(*this, FocusIn, mode, detail);
}

void Platform::window_system_press(Uint8 sdl_button) {
    XEvent x{};
    x.type = ButtonPress;
    x.xbutton.button = sdl_button;  // SDL numbers the first three X buttons as X does
    send_window_system(*this, x);
}

void Platform::button_down(ScreenPoint p, Uint8 sdl_button) { send_button(*this, SDL_MOUSEBUTTONDOWN, p, sdl_button); }
void Platform::button_up(ScreenPoint p, Uint8 sdl_button) { send_button(*this, SDL_MOUSEBUTTONUP, p, sdl_button); }

void Platform::motion(ScreenPoint p) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = p.x;
    e.motion.y = p.y;
    send(e);
}

}  // namespace test_support

#include "engine/input_events.h"

#include <SDL2/SDL_syswm.h>

#include "engine/game.h"
#include "engine/input.h"

namespace engine {
namespace {

MouseButton mouse_button_from_sdl(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return MouseButton::Left;
    if (button == SDL_BUTTON_RIGHT) return MouseButton::Right;
    return MouseButton::Middle;
}

bool is_tracked(Uint8 button) { return button >= SDL_BUTTON_LEFT && button <= SDL_BUTTON_RIGHT; }

#if defined(SDL_VIDEO_DRIVER_X11)
const XEvent* window_system_event(const SDL_Event& e) {
    if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return nullptr;
    return &e.syswm.msg->msg.x11.event;
}
#endif

// The SDL button (left, middle or right) of a press as the window system reports
// it, before SDL handles it; 0 for any other event.
Uint8 window_system_press(const SDL_Event& e) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const XEvent* x = window_system_event(e);
    if (!x || x->type != ButtonPress) return 0;
    // SDL numbers the first three X buttons as X does.
    return x->xbutton.button >= Button1 && x->xbutton.button <= Button3 ? static_cast<Uint8>(x->xbutton.button) : 0;
#else
    (void)e;
    return 0;
#endif
}

// Named apart from X's own macros (None, FocusIn, FocusOut).
enum class FocusChange { Unchanged, Gained, Lost };

// A change of the window's focus as the window system reports it. Left out, as
// SDL leaves them out: the changes of a keyboard grab (a window manager's own
// shortcut holds the keys for a moment), and those between the window and its
// children or the window under the pointer, after which the window keeps the focus
// it had.
FocusChange window_system_focus(const SDL_Event& e) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const XEvent* x = window_system_event(e);
    if (!x || (x->type != FocusIn && x->type != FocusOut)) return FocusChange::Unchanged;
    if (x->xfocus.mode == NotifyGrab || x->xfocus.mode == NotifyUngrab) return FocusChange::Unchanged;
    if (x->xfocus.detail == NotifyInferior || x->xfocus.detail == NotifyPointer) return FocusChange::Unchanged;
    return x->type == FocusIn ? FocusChange::Gained : FocusChange::Lost;
#else
    (void)e;
    return FocusChange::Unchanged;
#endif
}

}  // namespace

void InputEvents::send(const SDL_Event& e, Game& game) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) game.focus_lost();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) game.focus_gained();
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) game.input.key(key_code_from_sdl(e.key.keysym.sym), true);
            break;
        case SDL_KEYUP: game.input.key(key_code_from_sdl(e.key.keysym.sym), false); break;
        case SDL_MOUSEMOTION: game.input.motion(e.motion.x, e.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (is_tracked(e.button.button)) sdl_holds_[e.button.button - 1] = down;
            game.input.motion(e.button.x, e.button.y);
            game.input.button(mouse_button_from_sdl(e.button.button), down);
            break;
        }
        case SDL_MOUSEWHEEL:
            game.input.wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        case SDL_SYSWMEVENT:
            if (const FocusChange focus = window_system_focus(e); focus == FocusChange::Gained)
                game.focus_gained();
            else if (focus == FocusChange::Lost)
                game.focus_lost();
            // A press SDL is about to drop: it arrives where the pointer last moved to.
            if (const Uint8 button = window_system_press(e); button != 0 && sdl_holds_[button - 1])
                game.input.button(mouse_button_from_sdl(button), true);
            break;
        default: break;
    }
}

}  // namespace engine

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

// The SDL button (left, middle or right) of a press as the window system reports
// it, before SDL handles it; 0 for any other event.
Uint8 window_system_press(const SDL_Event& e) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return 0;
    const XEvent& x = e.syswm.msg->msg.x11.event;
    if (x.type != ButtonPress) return 0;
    // SDL numbers the first three X buttons as X does.
    return x.xbutton.button >= Button1 && x.xbutton.button <= Button3 ? static_cast<Uint8>(x.xbutton.button) : 0;
#else
    (void)e;
    return 0;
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
            if (!e.key.repeat) game.keys.press(key_code_from_sdl(e.key.keysym.sym));
            break;
        case SDL_KEYUP: game.keys.release(key_code_from_sdl(e.key.keysym.sym)); break;
        case SDL_MOUSEMOTION: game.mouse.move_to(e.motion.x, e.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (is_tracked(e.button.button)) sdl_holds_[e.button.button - 1] = down;
            game.mouse.move_to(e.button.x, e.button.y);
            InputButton& b = game.mouse.button(mouse_button_from_sdl(e.button.button));
            if (down)
                b.press();
            else
                b.release();
            break;
        }
        case SDL_MOUSEWHEEL:
            game.mouse.wheel_event(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        case SDL_SYSWMEVENT:
            // A press SDL is about to drop: it arrives where the pointer last moved to.
            if (const Uint8 button = window_system_press(e); button != 0 && sdl_holds_[button - 1])
                game.mouse.button(mouse_button_from_sdl(button)).press();
            break;
        default: break;
    }
}

}  // namespace engine

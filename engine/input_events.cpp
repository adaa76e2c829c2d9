#include "engine/input_events.h"

#include "engine/game.h"
#include "engine/input.h"

namespace engine {

static MouseButton mouse_button_from_sdl(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return MouseButton::Left;
    if (button == SDL_BUTTON_RIGHT) return MouseButton::Right;
    return MouseButton::Middle;
}

void send_input_event(const SDL_Event& e, Game& game) {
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
            game.mouse.move_to(e.button.x, e.button.y);
            InputButton& b = game.mouse.button(mouse_button_from_sdl(e.button.button));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                b.press();
            else
                b.release();
            break;
        }
        case SDL_MOUSEWHEEL:
            game.mouse.wheel_event(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        default: break;
    }
}

}  // namespace engine

/*
 * Moves keys and mouse buttons from their just-changed states to steady ones once a step has seen
 * them, and clears them without reporting a release. Also maps SDL keycodes onto the key codes
 * that Keyboard indexes.
 */
#include "engine/input.h"

#include <SDL2/SDL_keycode.h>

namespace engine {

void InputButton::age() {
    // Pressed and Released stay as they are.
    if (state_ == InputState::JustPressed)
        state_ = InputState::Pressed;
    else if (state_ == InputState::JustReleased)
        state_ = InputState::Released;
}

void Keyboard::age() {
    for (auto& k : keys_) k.age();
}

void Keyboard::reset() {
    for (auto& k : keys_) k.reset();
}

InputButton& Mouse::button(MouseButton b) {
    switch (b) {
        case MouseButton::Left: return left;
        case MouseButton::Right: return right;
        // Any value other than Left or Right lands on the middle button.
        default: return middle;
    }
}

void Mouse::age() {
    left.age();
    right.age();
    middle.age();
    // The wheel delta counts only in the step that took it.
    wheel = 0;
}

void Mouse::release_buttons() {
    // Goes straight to Released, skipping JustReleased, so no release is reported.
    left.reset();
    right.reset();
    middle.reset();
    wheel = 0;
}

int key_code_from_sdl(int32_t k) {
    // SDL letter keycodes are lowercase ASCII, so SDLK_c maps to 'C' (67).
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    switch (k) {
        case SDLK_LSHIFT: case SDLK_RSHIFT: return key::SHIFT;
        case SDLK_LCTRL: case SDLK_RCTRL: return key::CONTROL;
        case SDLK_LALT: case SDLK_RALT: return key::ALT;
        case SDLK_SPACE: return key::SPACE;
        case SDLK_LEFT: return key::LEFT;
        case SDLK_UP: return key::UP;
        case SDLK_RIGHT: return key::RIGHT;
        case SDLK_DOWN: return key::DOWN;
        case SDLK_RETURN: case SDLK_KP_ENTER: return key::ENTER;
        case SDLK_ESCAPE: return key::ESCAPE;
        case SDLK_BACKSPACE: return key::BACKSPACE;
        case SDLK_TAB: return key::TAB;
        // Keyboard::valid rejects -1, so unknown keys are ignored.
        default: return -1;
    }
}

}  // namespace engine

#include "engine/input.h"

#include <SDL2/SDL_keycode.h>

namespace engine {

void InputButton::press() {
    release_pending_ = false;
    last_ = current_;
    current_ = pressed() ? InputState::Pressed : InputState::JustPressed;
    if (current_ == InputState::JustPressed) press_seen_ = false;
}

void InputButton::release() {
    if (current_ == InputState::JustPressed && !press_seen_) {
        release_pending_ = true;
        return;
    }
    last_ = current_;
    current_ = pressed() ? InputState::JustReleased : InputState::Released;
}

void InputButton::refresh() {
    if (release_pending_ && press_seen_) {
        release_pending_ = false;
        last_ = current_;
        current_ = InputState::JustReleased;
    }
    press_seen_ = true;
    if (last_ == InputState::JustReleased && current_ == InputState::JustReleased)
        current_ = InputState::Released;
    else if (last_ == InputState::JustPressed && current_ == InputState::JustPressed)
        current_ = InputState::Pressed;
    last_ = current_;
}

void Keyboard::press(int code) {
    if (valid(code)) keys_[code].press();
}

void Keyboard::release(int code) {
    if (valid(code)) keys_[code].release();
}

void Keyboard::refresh() {
    for (auto& k : keys_) k.refresh();
}

void Keyboard::reset() {
    for (auto& k : keys_) k.reset();
}

void Keyboard::release_all() {
    for (auto& k : keys_)
        if (k.pressed()) k.release();
}

InputButton& Mouse::button(MouseButton b) {
    switch (b) {
        case MouseButton::Left: return left;
        case MouseButton::Right: return right;
        default: return middle;
    }
}

void Mouse::refresh() {
    left.refresh();
    right.refresh();
    middle.refresh();
    wheel = pending_wheel_;
    pending_wheel_ = 0;
}

void Mouse::reset() {
    reset_buttons();
    wheel = 0;
    pending_wheel_ = 0;
}

void Mouse::reset_buttons() {
    left.reset();
    right.reset();
    middle.reset();
}

int key_code_from_sdl(int32_t k) {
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
        default: return -1;
    }
}

}  // namespace engine

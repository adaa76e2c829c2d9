#include "engine/input.h"

#include <SDL2/SDL_keycode.h>

namespace engine {

void InputButton::press() {
    if (press_unseen()) {  // pressed again before any step saw the press: still that one press
        release_pending_ = false;
        return;
    }
    if (pressed()) return;
    before_press_ = state_;
    before_press_fresh_ = fresh_;
    state_ = InputState::JustPressed;
    fresh_ = true;
}

void InputButton::release() {
    if (press_unseen()) {  // a quick tap: the next step still reads the press
        release_pending_ = true;
        return;
    }
    if (!pressed()) return;
    state_ = InputState::JustReleased;
    fresh_ = true;
}

void InputButton::refresh() {
    if (fresh_) {
        fresh_ = false;
    } else if (release_pending_) {
        release_pending_ = false;
        state_ = InputState::JustReleased;
    } else if (state_ == InputState::JustPressed) {
        state_ = InputState::Pressed;
    } else if (state_ == InputState::JustReleased) {
        state_ = InputState::Released;
    }
}

void InputButton::let_go() {
    release_pending_ = false;
    if (press_unseen()) {
        state_ = before_press_;
        fresh_ = before_press_fresh_;
    } else if (pressed()) {
        state_ = InputState::JustReleased;
        fresh_ = true;
    }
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
    for (auto& k : keys_) k.let_go();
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
    release_all();
    wheel = 0;
}

void Mouse::release_all() {
    left.reset();
    right.reset();
    middle.reset();
    pending_wheel_ = 0;
}

InputReading read_input(const Keyboard& keys, const Mouse& mouse) {
    InputReading reading;
    for (int code = 0; code < Keyboard::kCodes; ++code) reading.keys[static_cast<size_t>(code)] = keys.state(code);
    reading.buttons = {mouse.left.state(), mouse.right.state(), mouse.middle.state()};
    reading.x = mouse.x;
    reading.y = mouse.y;
    reading.wheel = mouse.wheel;
    return reading;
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

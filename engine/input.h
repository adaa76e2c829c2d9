#pragma once
// Keyboard and mouse state, read by the game in every update step.
//
// Each key and button is in one of four states: just pressed and just released in
// the one step that sees the change, pressed and released after that. The
// platform's events change them only through the game's `InputQueue`
// (input_queue.h), which applies them, in the order they came, at the start of an
// update step.
#include <array>
#include <cstdint>

namespace engine {

enum class InputState : int8_t { JustReleased = -1, Released = 0, Pressed = 1, JustPressed = 2 };

class InputButton {
public:
    InputState state() const { return state_; }
    bool pressed() const { return state_ == InputState::Pressed || state_ == InputState::JustPressed; }
    bool just_pressed() const { return state_ == InputState::JustPressed; }
    bool just_released() const { return state_ == InputState::JustReleased; }
    bool released() const { return !pressed(); }

private:
    friend class Keyboard;
    friend class Mouse;
    friend class InputQueue;

    void press() {
        if (!pressed()) state_ = InputState::JustPressed;
    }
    void release() {
        if (pressed()) state_ = InputState::JustReleased;
    }
    // A step has seen the state: just pressed becomes pressed, just released released.
    void age();
    void reset() { state_ = InputState::Released; }

    InputState state_ = InputState::Released;
};

// Key codes: letters by their capital ASCII codes, digits by theirs.
namespace key {
inline constexpr int BACKSPACE = 8, TAB = 9, ENTER = 13, SHIFT = 16, CONTROL = 17, ALT = 18, ESCAPE = 27,
                     SPACE = 32, LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40;
}

class Keyboard {
public:
    static constexpr int kCodes = 256;
    static bool valid(int code) { return code >= 0 && code < kCodes; }

    bool pressed(int code) const { return valid(code) && keys_[code].pressed(); }
    bool just_pressed(int code) const { return valid(code) && keys_[code].just_pressed(); }
    bool just_released(int code) const { return valid(code) && keys_[code].just_released(); }
    InputState state(int code) const { return valid(code) ? keys_[code].state() : InputState::Released; }

private:
    friend class InputQueue;

    InputButton& key(int code) { return keys_[code]; }
    void age();
    void reset();

    std::array<InputButton, kCodes> keys_{};
};

enum class MouseButton { Left, Right, Middle };

class Mouse {
public:
    // The pointer in whole pixels of the logical game area.
    int x = 0;
    int y = 0;
    // The wheel delta of this step: the delta of the last wheel event the step
    // took, 0 when it took none.
    int wheel = 0;

    InputButton left, right, middle;

private:
    friend class InputQueue;

    InputButton& button(MouseButton b);
    void age();
    void release_buttons();
};

// Maps an SDL keycode to our key code, or -1 for keys the editor does not know.
int key_code_from_sdl(int32_t sdl_keycode);

}  // namespace engine

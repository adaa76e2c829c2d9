#pragma once
// Keyboard and mouse state, polled by the game in every update step.
//
// Each key and button is in one of four states. Platform events move it at once
// (a press to just pressed, a release to just released); the refresh at the start
// of each update step turns a just-pressed or just-released state that a step has
// already seen into pressed or released. A release that comes before any step has
// seen its press (a quick tap within one frame) waits until one step has seen the
// press, so no tap is lost; a second press before that step is the same press.
//
// When the window loses the focus every press ends: one that a step has seen reads
// as just released, then released (`let_go`), or as released at once (`reset`); one
// that no step has seen yet is dropped, so it never fires after the focus returns.
#include <array>
#include <cstdint>

namespace engine {

enum class InputState : int8_t { JustReleased = -1, Released = 0, Pressed = 1, JustPressed = 2 };

class InputButton {
public:
    void press();
    void release();
    void refresh();
    // Ends the press: a seen one reads as just released, then released; an unseen
    // one is dropped, leaving the state as it was before that press.
    void let_go();
    // Back to released at once, with nothing pending.
    void reset() { *this = InputButton(); }

    InputState state() const { return state_; }
    bool pressed() const { return state_ == InputState::Pressed || state_ == InputState::JustPressed; }
    bool just_pressed() const { return state_ == InputState::JustPressed; }
    bool just_released() const { return state_ == InputState::JustReleased; }
    bool released() const { return !pressed(); }

private:
    bool press_unseen() const { return state_ == InputState::JustPressed && fresh_; }

    InputState state_ = InputState::Released;
    bool fresh_ = false;            // set by an event since the last refresh: the next step reads it
    bool release_pending_ = false;  // released before any step saw the press
    // The state and its freshness before the latest press, for dropping an unseen press.
    InputState before_press_ = InputState::Released;
    bool before_press_fresh_ = false;
};

// Key codes: letters by their capital ASCII codes, digits by theirs.
namespace key {
inline constexpr int BACKSPACE = 8, TAB = 9, ENTER = 13, SHIFT = 16, CONTROL = 17, ALT = 18, ESCAPE = 27,
                     SPACE = 32, LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40;
}

class Keyboard {
public:
    static constexpr int kCodes = 256;

    void press(int code);
    void release(int code);
    void refresh();
    void reset();
    // Focus loss: every press ends (`InputButton::let_go`).
    void release_all();

    bool pressed(int code) const { return valid(code) && keys_[code].pressed(); }
    bool just_pressed(int code) const { return valid(code) && keys_[code].just_pressed(); }
    bool just_released(int code) const { return valid(code) && keys_[code].just_released(); }
    InputState state(int code) const { return valid(code) ? keys_[code].state() : InputState::Released; }

private:
    static bool valid(int code) { return code >= 0 && code < kCodes; }
    std::array<InputButton, kCodes> keys_{};
};

enum class MouseButton { Left, Right, Middle };

class Mouse {
public:
    // The pointer in whole pixels of the logical game area.
    int x = 0;
    int y = 0;
    // The wheel delta of this step: the last wheel event's delta in the first step
    // after it, 0 in every other step.
    int wheel = 0;

    InputButton left, right, middle;

    void move_to(int px, int py) { x = px, y = py; }
    void wheel_event(int delta) { pending_wheel_ = delta; }
    InputButton& button(MouseButton b);
    void refresh();
    void reset();
    // Focus loss: every button reads as released at once; a press or a wheel turn
    // that no step has seen yet is dropped. What arrives later counts.
    void release_all();

private:
    int pending_wheel_ = 0;
};

// What the input reads in an update step: every key's and button's state, the
// pointer and the wheel. Two steps that read the same see the same input.
struct InputReading {
    std::array<InputState, Keyboard::kCodes> keys{};
    std::array<InputState, 3> buttons{};
    int x = 0, y = 0, wheel = 0;
    bool operator==(const InputReading&) const = default;
};
InputReading read_input(const Keyboard& keys, const Mouse& mouse);

// Maps an SDL keycode to our key code, or -1 for keys the editor does not know.
int key_code_from_sdl(int32_t sdl_keycode);

}  // namespace engine

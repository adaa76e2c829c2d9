/*
 * Turns the platform's key and button changes into a queue of real state changes and hands them to
 * the keyboard and mouse one update step at a time. `down_` holds the state once every waiting
 * event has applied, so a repeated press or release is dropped before it is queued. `apply_step`
 * stops before the first release that follows a press it took. Pointer moves merge into the last
 * waiting move. `close` keeps only the pointer's place and queues a release for each key a step
 * saw held.
 */
#include "engine/input_queue.h"

#include <algorithm>

namespace engine {

bool& InputQueue::down_after_queue(const Event& e) {
    // Keys take the first Keyboard::kCodes slots and the buttons the three after them, so button 1
    // uses slot kCodes + 1.
    return down_[e.kind == Kind::Key ? static_cast<size_t>(e.a) : static_cast<size_t>(Keyboard::kCodes + e.a)];
}

void InputQueue::push_change(const Event& e) {
    if (!open_) return;
    bool& down = down_after_queue(e);
    if (down == e.down) return;  // pressed while down, or released while up: no change
    // A refused press leaves `down` unchanged, so its later release finds the key already up and
    // is dropped as well.
    if (e.down && events_.size() >= kMaxEvents) return;
    down = e.down;
    events_.push_back(e);
}

void InputQueue::key(int code, bool down) {
    if (Keyboard::valid(code)) push_change({Kind::Key, down, code, 0});
}

void InputQueue::button(MouseButton b, bool down) { push_change({Kind::Button, down, static_cast<int>(b), 0}); }

void InputQueue::motion(int x, int y) {
    const Event e{Kind::Motion, false, x, y};
    // Moves are taken even while the queue is closed. A move with nothing waiting applies at once,
    // and a move behind another move replaces it, since only the latest place matters.
    if (events_.empty())
        apply(e);
    else if (events_.back().kind == Kind::Motion)
        events_.back() = e;
    else
        events_.push_back(e);
}

void InputQueue::wheel(int delta) {
    if (open_ && events_.size() < kMaxEvents) events_.push_back({Kind::Wheel, false, delta, 0});
}

void InputQueue::apply(const Event& e) {
    switch (e.kind) {
        case Kind::Key:
            if (e.down)
                keys_.key(e.a).press();
            else
                keys_.key(e.a).release();
            break;
        case Kind::Button: {
            InputButton& b = mouse_.button(static_cast<MouseButton>(e.a));
            if (e.down)
                b.press();
            else
                b.release();
            break;
        }
        case Kind::Motion:
            mouse_.x = e.a;
            mouse_.y = e.b;
            break;
        case Kind::Wheel: mouse_.wheel = e.a; break;
    }
}

void InputQueue::apply_step() {
    keys_.age();
    mouse_.age();
    bool pressed = false;
    while (!events_.empty()) {
        const Event e = events_.front();
        const bool changes_a_button = e.kind == Kind::Key || e.kind == Kind::Button;
        // For the events Ctrl down, S down, Ctrl up, the first two apply and Ctrl up waits for the
        // next step.
        if (pressed && changes_a_button && !e.down) break;
        events_.pop_front();
        apply(e);
        pressed = pressed || (changes_a_button && e.down);
    }
}

void InputQueue::keep_only_the_pointer() {
    const auto last_motion =
        std::find_if(events_.rbegin(), events_.rend(), [](const Event& e) { return e.kind == Kind::Motion; });
    // The latest waiting move is applied before the clear, so the pointer's place survives.
    if (last_motion != events_.rend()) apply(*last_motion);
    events_.clear();
    down_.fill(false);
}

void InputQueue::close() {
    keep_only_the_pointer();
    for (int code = 0; code < Keyboard::kCodes; ++code)
        if (keys_.pressed(code)) events_.push_back({Kind::Key, false, code, 0});
    mouse_.release_buttons();
    open_ = false;
}

void InputQueue::reset() {
    keep_only_the_pointer();
    keys_.reset();
    mouse_.release_buttons();
}

}  // namespace engine

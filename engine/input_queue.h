#pragma once
// The platform's key, button, pointer and wheel events, kept in the order they
// came and applied to the keyboard and the mouse at the start of each update step.
//
// A step takes the events up to, not including, the first release that follows a
// press among them; the rest wait for the next step. So a step never sees a
// release that came after a press it has not seen, and the state it reads is one
// the keys and buttons were really in:
// - a tap within one frame reads as a press in one step and a release in the next;
// - a chord sent all at once (Ctrl down, S down, Ctrl up, S up) reads as Ctrl and S
//   held together, never as an S with Ctrl already let go;
// - a second tap within one frame is a second press.
// A press of a key already down and a release of a key already up change nothing,
// and are not kept.
//
// The pointer's moves wait in the queue only behind other events; with nothing
// before them they apply at once.
//
// While the window lacks the focus the queue is closed: it keeps only the
// pointer's place, so no press made then counts, ever.
#include <array>
#include <cstddef>
#include <deque>

#include "engine/input.h"

namespace engine {

class InputQueue {
public:
    // The queue applies its events to these two, which must outlive it.
    InputQueue(Keyboard& keys, Mouse& mouse) : keys_(keys), mouse_(mouse) {}
    InputQueue(const InputQueue&) = delete;
    InputQueue& operator=(const InputQueue&) = delete;

    // Past this many waiting events new presses and wheel turns are refused, as a
    // full platform queue refuses events; releases still come, so nothing stays held.
    static constexpr size_t kMaxEvents = size_t{1} << 16;

    void key(int code, bool down);
    void button(MouseButton b, bool down);
    void motion(int x, int y);
    void wheel(int delta);

    // The input refresh at the start of an update step: what the last step saw
    // ages (just pressed to pressed, just released to released, the wheel to 0),
    // then the events up to the cut apply.
    void apply_step();

    // The focus is lost: every press ends. Waiting events are dropped but for the
    // pointer's place; a key that a step has seen held reads just released in the
    // next step, then released; a mouse button reads released at once. Until
    // `open`, presses, releases and wheel turns are dropped as they come.
    void close();
    // The focus is back: what comes from now on counts.
    void open() { open_ = true; }

    // Nothing pressed, at once, and nothing waiting but the pointer's place (a
    // state switch, a sub-state opening).
    void reset();

    size_t size() const { return events_.size(); }

private:
    enum class Kind : unsigned char { Key, Button, Motion, Wheel };
    struct Event {
        Kind kind;
        bool down;
        int a;  // key code, button, x or wheel delta
        int b;  // y
    };
    static constexpr int kButtons = 3;

    bool& down_after_queue(const Event& e);
    void push_change(const Event& e);
    void apply(const Event& e);
    void keep_only_the_pointer();

    Keyboard& keys_;
    Mouse& mouse_;
    std::deque<Event> events_;
    // Whether each key and button is down once every waiting event has applied.
    std::array<bool, Keyboard::kCodes + kButtons> down_{};
    bool open_ = true;
};

}  // namespace engine

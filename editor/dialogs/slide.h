#pragma once
// A horizontal slider for a whole number from 1 to 128: a caption on the left, a
// dark track, a light knob on the track and the current number on the right.
//
// The knob moves when the user drags it with the left button or when the owner
// calls `add_to`; every new value goes to the callback. One value step is one
// pixel of knob travel: the knob's x runs over [min_pos, max_pos], and the value
// is the knob's x less the track's x (both rounded half up).
//
// The slider sets no camera on itself or its parts, so it draws in every camera.
#include <functional>
#include <string>

#include "engine/group.h"
#include "engine/sprite.h"
#include "engine/text.h"

namespace editor {

class Slide : public engine::Group {
public:
    static constexpr int kTrackWidth = 134, kTrackHeight = 8;
    static constexpr int kKnobWidth = 5, kKnobHeight = 6;

    // (x, y) is the anchor: the track starts 64 pixels left of x and 2 below y; the
    // caption and the number sit on row y. The start value is not clamped.
    Slide(double x, double y, const std::string& caption, int start, std::function<void(int)> on_change);
    // The group lists its own parts by address.
    Slide(const Slide&) = delete;
    Slide& operator=(const Slide&) = delete;

    // Moves the knob by `delta` steps within its limits and reports the value, also
    // when the knob stood at a limit and did not move.
    void add_to(int delta);

    // Grab, release and drag with the left button; the number shows the value as it
    // stood at the start of the step.
    void update(double elapsed) override;

    engine::Text label;
    engine::Sprite track;
    engine::Sprite ball;
    engine::Text value;
    int val = 0;
    int min = 1;    // lowest value; informative only
    int max = 128;  // highest value; informative only
    bool clicked = false;  // the knob is held by the mouse
    int last_mx = 0;       // the pointer's x at the last grab
    std::function<void(int)> callback = [](int) {};
    int min_pos = 0;  // leftmost x of the knob
    int max_pos = 0;  // rightmost x of the knob

private:
    // Puts the knob at `c` held to [min_pos, max_pos], recomputes `val` and reports it.
    void move_knob_to(double c);
    bool pointer_on_knob(int px, int py) const;
};

}  // namespace editor

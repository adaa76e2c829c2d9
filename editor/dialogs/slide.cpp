#include "editor/dialogs/slide.h"

#include <algorithm>
#include <cmath>

#include "engine/game.h"

namespace editor {
namespace {

constexpr uint32_t kTextColor = 0xFFB4A895;
constexpr uint32_t kBorderColor = 0xFF000000;
constexpr uint32_t kTrackColor = 0xFF1E2028;
constexpr uint32_t kKnobColor = 0xFFB4A895;
constexpr double kTextFieldWidth = 100;

double round_half_up(double v) { return std::floor(v + 0.5); }

void format_caption(engine::Text& text, engine::TextAlign align) {
    text.set_format(8, kTextColor, align, engine::BorderStyle::OutlineFast, kBorderColor);
}

}  // namespace

Slide::Slide(double x, double y, const std::string& caption, int start, std::function<void(int)> on_change)
    : label(0, 0, kTextFieldWidth), value(0, 0, kTextFieldWidth) {
    if (on_change) callback = std::move(on_change);
    label.set_text(caption);
    format_caption(label, engine::TextAlign::Right);
    format_caption(value, engine::TextAlign::Left);
    track.make_graphic(kTrackWidth, kTrackHeight, kTrackColor);
    ball.make_graphic(kKnobWidth, kKnobHeight, kKnobColor);

    label.set_position(x - 172, y);
    value.set_position(x + 74, y);
    track.set_position(x - 64, y + 2);
    ball.set_position(x - 64 + start, y + 2);
    min_pos = static_cast<int>(round_half_up(x)) - 63;
    val = start;
    max_pos = static_cast<int>(round_half_up(x)) + 64;

    // Drawn in this order, so the knob lies over the track.
    add(&label);
    add(&value);
    add(&track);
    add(&ball);
}

void Slide::move_knob_to(double c) {
    c = std::min(c, static_cast<double>(max_pos));
    c = std::max(c, static_cast<double>(min_pos));
    ball.x = round_half_up(c);
    val = static_cast<int>(round_half_up(ball.x) - round_half_up(track.x));
    callback(val);
}

void Slide::add_to(int delta) { move_knob_to(ball.x + delta); }

bool Slide::pointer_on_knob(int px, int py) const {
    return ball.x <= px && px < ball.x + kKnobWidth && ball.y <= py && py < ball.y + kKnobHeight;
}

void Slide::update(double elapsed) {
    engine::Group::update(elapsed);
    value.set_text(std::to_string(val));

    const engine::Mouse& mouse = engine::game().mouse;
    if (mouse.left.just_pressed() && pointer_on_knob(mouse.x, mouse.y)) {
        clicked = true;
        last_mx = mouse.x;
    }
    if (mouse.left.just_released()) {
        clicked = false;
        return;
    }
    // A release this dialog never saw (the button went up in another window, and a
    // focus change reset it) lets the knob go as well.
    if (clicked && mouse.left.released()) clicked = false;
    // While held only the pointer's x counts, wherever the pointer is.
    if (clicked) move_knob_to(mouse.x - 1.0);
}

}  // namespace editor

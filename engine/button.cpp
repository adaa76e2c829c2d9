/*
 * Draws a fixed-size button whose face colour follows the pointer and the left mouse button, and
 * calls its action on a click. update chooses the look, and draw places the label on the face each
 * frame.
 */
#include "engine/button.h"

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/look_record.h"

namespace engine {
namespace {
// Face colours indexed by Look, in the order Normal, Highlight, Pressed.
constexpr uint32_t kFace[] = {0xFF5A5868, 0xFF6E6C80, 0xFF3E3D4A};
constexpr uint32_t kEdge = 0xFF1E2028;
constexpr uint32_t kLabel = 0xFFB4A895;
}  // namespace

Button::Button(double x, double y, const std::string& label, std::function<void()> on_click)
    : Sprite(x, y), label_(0, 0, kWidth, label, 8), on_click_(std::move(on_click)) {
    label_.set_format(8, kLabel, TextAlign::Center);
    set_look(Look::Normal);
}

void Button::set_look(Look look) {
    look_ = look;
    make_graphic(kWidth, kHeight, kFace[static_cast<int>(look)]);
    // Each change of look remakes the whole graphic, so the outline is drawn again over the new
    // face.
    draw_rect_outline(0.5, 0.5, kWidth - 1, kHeight - 1, kEdge, 1);
}

bool Button::pointer_over() const {
    const Game& g = game();
    for (const Camera* cam : g.cameras.list()) {
        if (!draws_in(cam)) continue;
        // The pointer is mapped into the view of each camera the button draws in, then shifted by
        // that camera's scroll scaled by scroll_factor, so it is compared in the button's own
        // coordinates.
        Point p = cam->position_in_view(g.mouse.x, g.mouse.y);
        p.x += cam->scroll.x * scroll_factor.x;
        p.y += cam->scroll.y * scroll_factor.y;
        if (overlaps_point(p)) return true;
    }
    return false;
}

void Button::update(double elapsed) {
    Sprite::update(elapsed);
    const Mouse& mouse = game().mouse;
    bool over = pointer_over();
    bool clicked = false;
    if (mouse.left.just_pressed() && over) held_ = true;
    if (mouse.left.just_released()) {
        // A press over the button, a drag off it and a release there end the hold without a click.
        clicked = held_ && over;
        held_ = false;
    }
    // A release never seen (a focus change reset the button) ends the hold too, so a
    // later release over the button cannot click it.
    if (mouse.left.released()) held_ = false;
    Look look = held_ && over ? Look::Pressed : over ? Look::Highlight : Look::Normal;
    if (look != look_) set_look(look);
    // The action runs after the look is updated, once per release.
    if (clicked && on_click_) on_click_();
}

void Button::draw(const RenderContext& ctx) {
    Sprite::draw(ctx);
    label_.scroll_factor = scroll_factor;
    label_.set_position(x, y + (kHeight - label_.height) / 2);
    label_.draw(ctx);
}

// The label is placed on the button as it is drawn.
bool Button::record_look(LookRecord& look) const {
    Sprite::record_look(look);
    label_.record_look_but_place(look);
    return true;
}

}  // namespace engine

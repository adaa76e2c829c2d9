/*
 * Opening or closing a sub-state only records a request, and try_update applies it after the
 * state's own update through reset_sub_state. reset_sub_state detaches and destroys the current
 * sub-state, adopts the requested one, links it back to this state and calls its create. Drawing
 * and look recording walk the same chain: the state itself unless a sub-state hides it, then a
 * visible sub-state over its backdrop, recursively.
 */
#include "engine/state.h"

#include <typeinfo>

#include "engine/game.h"
#include "engine/look_record.h"

namespace engine {

void State::open_sub_state(std::unique_ptr<State> sub_state) {
    requested_sub_state_ = std::move(sub_state);
    // The flag marks the pending change, so a close (whose request is empty) is applied just like
    // an open.
    request_sub_state_reset_ = true;
}

void State::close_sub_state() {
    requested_sub_state_.reset();
    request_sub_state_reset_ = true;
}

void State::close() {
    // Acts only while this is still the parent's current sub-state; otherwise it does nothing.
    if (parent_ && parent_->sub_state_.get() == this) parent_->close_sub_state();
}

void State::reset_sub_state() {
    if (sub_state_) {
        sub_state_->parent_ = nullptr;
        sub_state_.reset();  // sub-states are destroyed when they close
    }
    sub_state_ = std::move(requested_sub_state_);
    if (!sub_state_) return;
    sub_state_->parent_ = this;
    // The parent's input is reset before the new sub-state is created, unless the parent keeps
    // updating under it.
    if (!persistent_update) game().reset_inputs();
    sub_state_->create();
}

void State::try_update(double elapsed) {
    if (persistent_update || !sub_state_) update(elapsed);
    // A pending change replaces the sub-state's update for this step, so a newly opened sub-state
    // is first updated in the next step.
    if (request_sub_state_reset_) {
        request_sub_state_reset_ = false;
        reset_sub_state();
    } else if (sub_state_) {
        sub_state_->try_update(elapsed);
    }
}

void State::draw_with_sub_state(const RenderContext& ctx) {
    if (persistent_draw || !sub_state_) draw(ctx);
    draw_sub_state(ctx);
}

void State::draw_sub_state(const RenderContext& ctx) {
    if (sub_state_ && sub_state_->exists && sub_state_->visible && sub_state_->draws_in(ctx.camera)) {
        ctx.fill_camera(sub_state_->bg_color);
        sub_state_->draw_with_sub_state(ctx);
    }
}

bool State::record_look_with_sub_state(LookRecord& look) const {
    const bool own = persistent_draw || !sub_state_;
    look.add(own);
    if (own && !record_look(look)) return false;
    const State* sub = sub_state_.get();
    const bool shown = sub && sub->exists && sub->visible;
    look.add(shown);
    if (!shown) return true;
    // The sub-state's class, backdrop colour and camera list go into the record, so a change to
    // any of them changes the look.
    look.add(&typeid(*sub), sub->bg_color, sub->cameras.size());
    for (const Camera* cam : sub->cameras) look.add(cam);
    return sub->record_look_with_sub_state(look);
}

}  // namespace engine

#pragma once
// A game state: a group of objects with set-up, and at most one modal sub-state.
//
// Sub-state timing: `open_sub_state` only records the request; it takes effect
// when the state's update returns, in the same step (the input is reset then
// unless `persistent_update`), and the sub-state is first updated in the next
// step. A close requested during the sub-state's update takes effect in the next
// step, in which neither the state nor the sub-state is updated.
#include <cstdint>
#include <memory>

#include "engine/group.h"

namespace engine {

class State : public Group {
public:
    bool persistent_update = false;  // update under an open sub-state
    bool persistent_draw = true;     // draw under an open sub-state
    bool destroy_sub_states = true;
    uint32_t bg_color = 0;           // as a sub-state: the backdrop drawn over each camera

    virtual void create() {}
    // A new instance of the same class with its initial values, for a reset.
    virtual std::unique_ptr<State> make_fresh() const { return nullptr; }
    // Whether this state lets itself be replaced by `next`.
    virtual bool switch_to(const State& /*next*/) const { return true; }

    void open_sub_state(std::unique_ptr<State> sub_state);
    void close_sub_state();
    // As a sub-state: asks the parent to close it, when it is still the parent's sub-state.
    void close();

    State* sub_state() const { return sub_state_.get(); }
    State* parent_state() const { return parent_; }

    // The framework's update of a state: its own update unless a sub-state holds it,
    // then any pending sub-state change, else the sub-state's update.
    void try_update(double elapsed);
    // Draws the state (unless a sub-state hides it) and then the sub-state over it.
    void draw_with_sub_state(const RenderContext& ctx);
    // The look of what `draw_with_sub_state` draws; false when some of it cannot tell.
    bool record_look_with_sub_state(LookRecord& look) const;
    // Only the second part: the open sub-state, if any, with its backdrop.
    void draw_sub_state(const RenderContext& ctx);

private:
    void reset_sub_state();

    State* parent_ = nullptr;
    std::unique_ptr<State> sub_state_;
    std::unique_ptr<State> requested_sub_state_;
    bool request_sub_state_reset_ = false;
};

}  // namespace engine

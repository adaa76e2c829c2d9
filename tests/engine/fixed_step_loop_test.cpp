// The game's fixed-step loop, focus handling and state switching, on a fake clock.
#include <gtest/gtest.h>

#include "engine/fixed_step_clock.h"
#include "engine/game.h"

namespace {

// A state that counts its updates and its sub-state's.
class CountingState : public engine::State {
public:
    // Counts the calls the game makes to this state's update; the sub-state test reads it to tell
    // which of the two states a step updated.
    int updates = 0;
    int creates = 0;
    // Runs at the end of each update, after the base update, so a test can open a sub-state or
    // close from inside a step.
    std::function<void(CountingState&)> on_update;
    void create() override { ++creates; }
    void update(double elapsed) override {
        ++updates;
        engine::State::update(elapsed);
        if (on_update) on_update(*this);
    }
    std::unique_ptr<engine::State> make_fresh() const override { return std::make_unique<CountingState>(); }
};

struct LoopFixture : testing::Test {
    engine::Game game{engine::GameSettings{}, 1280, 720, [] { return std::make_unique<CountingState>(); }};
    double now = 0;
    CountingState& state() { return static_cast<CountingState&>(*game.state()); }
    // One frame `ms` after the previous one; returns the update steps it ran.
    int frame_after(double ms) {
        // steps_run is a running total, so the difference is the number of steps this one frame
        // ran.
        int before = game.steps_run();
        now += ms;
        game.frame(now);
        return game.steps_run() - before;
    }
    // Starts the clock at time 0, the same origin as now, so the first frame_after(0) lands
    // exactly at the start time.
    void SetUp() override { game.start(0); }
};

TEST(FixedStepClock, HoldsTheRatesArithmetic) {
    engine::FixedStepClock clock(120, 30);
    EXPECT_DOUBLE_EQ(clock.step_ms(), 1000.0 / 120);
    // 2000/30 - 1 is about 65.67 ms; at 1000/120, about 8.33 ms a step, it holds 7 whole steps,
    // since 8 would take about 66.67 ms.
    EXPECT_DOUBLE_EQ(clock.max_accumulation(), 2000.0 / 30 - 1);
    EXPECT_DOUBLE_EQ(clock.accumulator(), 1000.0 / 120);
    // The accumulator starts one whole step full, so advancing by 0 ms still yields that step.
    EXPECT_EQ(clock.advance(0), 1);  // one step at creation
}

TEST_F(LoopFixture, FirstFrameRunsAStepEvenWithNoTimeElapsed) { EXPECT_EQ(frame_after(0), 1); }

TEST_F(LoopFixture, SteadyThirtyFramesASecondAverageFourSteps) {
    frame_after(0);
    int steps = 0;
    for (int f = 0; f < 300; ++f) steps += frame_after(1000.0 / 30);
    // 33.33 ms a frame holds four 8.33 ms steps; leftover fractions carry into the next frame,
    // which keeps the average within 0.01 of 4.
    EXPECT_NEAR(steps / 300.0, 4.0, 0.01);
}

TEST_F(LoopFixture, LongStallRunsSevenStepsAndDropsTheRest) {
    frame_after(0);
    // A 60 s gap fills the accumulator only up to its cap, which holds 7 steps; the rest of the
    // time is dropped, so the next normal frame runs 4 again.
    EXPECT_EQ(frame_after(60000), 7);
    EXPECT_EQ(frame_after(1000.0 / 30), 4);
}

TEST_F(LoopFixture, WithoutFocusNothingIsUpdatedOrDrawnAndTimeIsNotMadeUp) {
    frame_after(0);
    game.focus_lost();
    EXPECT_EQ(game.stage_frame_rate(), 10);
    int before = state().updates;
    // Frames 100 ms apart each return false for 5 s while the focus is away.
    for (int f = 0; f < 50; ++f) EXPECT_FALSE(game.frame(now += 100));
    EXPECT_EQ(state().updates, before);
    game.focus_gained();
    EXPECT_EQ(game.stage_frame_rate(), 30);
    // The 5 s spent away are not run as steps: the first frame back runs no more than the cap's 7.
    EXPECT_LE(frame_after(100), 7);
}

TEST_F(LoopFixture, AKeyHeldThroughFocusLossReadsReleasedAfterward) {
    game.input.key('W', true);
    game.step();
    game.step();
    ASSERT_EQ(game.keys.state('W'), engine::InputState::Pressed);
    game.focus_lost();
    game.focus_gained();
    game.step();
    EXPECT_EQ(game.keys.state('W'), engine::InputState::JustReleased);
    game.step();
    EXPECT_EQ(game.keys.state('W'), engine::InputState::Released);
}

TEST_F(LoopFixture, MouseButtonsReadReleasedAfterFocusReturns) {
    game.input.button(engine::MouseButton::Left, true);
    game.step();
    game.focus_lost();
    game.focus_gained();
    game.step();
    // Unlike a key, a button held through the loss reads neither pressed nor just released once
    // the focus returns.
    EXPECT_FALSE(game.mouse.left.pressed());
    EXPECT_FALSE(game.mouse.left.just_released());
}

TEST_F(LoopFixture, RequestedResetTakesEffectAtTheNextStepAndResetsTheInput) {
    CountingState* old_state = &state();
    game.cameras.add(std::make_unique<engine::Camera>(0, 0, 10, 10));
    game.reset_state();
    EXPECT_EQ(game.state(), old_state);  // still drawn until the next step
    // Queued after the request but before the step, so the switch drops this press.
    game.input.key('A', true);
    game.step();
    EXPECT_NE(game.state(), old_state);
    EXPECT_EQ(state().creates, 1);
    // The camera added before the switch is gone, leaving one in the list.
    EXPECT_EQ(game.cameras.list().size(), 1u);
    EXPECT_FALSE(game.keys.pressed('A'));  // the switch resets the input
}

TEST_F(LoopFixture, SubStateOpensAfterTheUpdateAndClosesOneStepLate) {
    // Ownership passes to the state at open_sub_state; the raw pointer is kept only to read the
    // sub-state's counts.
    auto* sub = new CountingState();
    bool opened = false;
    state().on_update = [&](CountingState& s) {
        // The flag makes only the first update open the sub-state.
        if (!opened) {
            opened = true;
            s.open_sub_state(std::unique_ptr<engine::State>(sub));
        }
    };
    game.input.key('K', true);
    game.step();  // editor updates, requests; the sub-state opens with the input reset
    EXPECT_EQ(state().sub_state(), sub);
    EXPECT_EQ(sub->creates, 1);
    EXPECT_EQ(sub->updates, 0);
    EXPECT_FALSE(game.keys.pressed('K'));
    game.step();  // only the sub-state updates
    EXPECT_EQ(state().updates, 1);
    EXPECT_EQ(sub->updates, 1);
    sub->on_update = [](CountingState& s) { s.close(); };
    game.step();  // the sub-state asks to close
    EXPECT_EQ(sub->updates, 2);
    game.step();  // the close happens; nothing is updated
    EXPECT_EQ(state().sub_state(), nullptr);
    EXPECT_EQ(state().updates, 1);
    game.step();
    EXPECT_EQ(state().updates, 2);
}

}  // namespace

// The order of input events across update steps: a step takes the queue up to the
// first release that follows a press, so it sees every key and button as they
// really stood together at one moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/input_queue.h"
#include "queued_input.h"
#include "support/named_cases.h"

namespace {

using engine::InputState;
using engine::MouseButton;
namespace key = engine::key;

using test_support::QueuedInput;

// Ctrl down, S down, Ctrl up, S up, all before one step (the order xdotool's
// "key ctrl+s" sends), and with the step after Ctrl's press.
TEST(InputQueue, AChordSentAtOnceReadsAsTheChordThenItsRelease) {
    QueuedInput in;
    in.queue.key(key::CONTROL, true);
    in.queue.key('S', true);
    in.queue.key(key::CONTROL, false);
    in.queue.key('S', false);
    in.step();
    EXPECT_EQ(in.keys.state(key::CONTROL), InputState::JustPressed);
    EXPECT_EQ(in.keys.state('S'), InputState::JustPressed);
    in.step();
    EXPECT_EQ(in.keys.state(key::CONTROL), InputState::JustReleased);
    EXPECT_EQ(in.keys.state('S'), InputState::JustReleased);
    EXPECT_EQ(in.queue.size(), 0u);
}

TEST(InputQueue, AKeyHeldFromAnEarlierStepIsStillHeldWhenTheNextPressIsSeen) {
    QueuedInput in;
    in.queue.key(key::CONTROL, true);
    in.step();
    in.queue.key('S', true);
    in.queue.key(key::CONTROL, false);  // Ctrl goes up after S came down
    in.queue.key('S', false);
    in.step();
    EXPECT_EQ(in.keys.state(key::CONTROL), InputState::Pressed);
    EXPECT_EQ(in.keys.state('S'), InputState::JustPressed);
    in.step();
    EXPECT_EQ(in.keys.state(key::CONTROL), InputState::JustReleased);
    EXPECT_EQ(in.keys.state('S'), InputState::JustReleased);
}

// Releases ahead of the first press of a batch, and the pointer's moves, go with it.
TEST(InputQueue, ReleasesBeforeAPressAndMovesGoInTheSameStep) {
    QueuedInput in;
    in.queue.key(key::SHIFT, true);
    in.step();
    in.queue.key(key::SHIFT, false);
    in.queue.motion(10, 20);
    in.queue.button(MouseButton::Left, true);
    in.queue.motion(30, 40);
    in.queue.button(MouseButton::Left, false);
    in.step();
    EXPECT_EQ(in.keys.state(key::SHIFT), InputState::JustReleased);
    EXPECT_EQ(in.mouse.left.state(), InputState::JustPressed);
    EXPECT_EQ(in.mouse.x, 30);
    EXPECT_EQ(in.mouse.y, 40);
    in.step();
    EXPECT_EQ(in.mouse.left.state(), InputState::JustReleased);
}

TEST(InputQueue, AStepWithNothingQueuedOnlyAges) {
    QueuedInput in;
    in.queue.key('W', true);
    in.queue.wheel(3);
    in.step();
    in.step();
    EXPECT_EQ(in.keys.state('W'), InputState::Pressed);
    EXPECT_EQ(in.mouse.wheel, 0);
}

TEST(InputQueue, KeysTheEditorDoesNotKnowAreNotKept) {
    QueuedInput in;
    in.queue.key(-1, true);
    in.queue.key(engine::Keyboard::kCodes, true);
    EXPECT_EQ(in.queue.size(), 0u);
}

// A sender far faster than the steps: the queue stops taking presses at its
// limit, but every release of a key it holds still comes, so none stays held.
TEST(InputQueue, PastItsLimitTakesNoPressButEveryRelease) {
    QueuedInput in;
    constexpr size_t limit = engine::InputQueue::kMaxEvents;
    in.queue.key(key::CONTROL, true);
    in.queue.button(MouseButton::Left, true);
    while (in.queue.size() < limit) in.queue.wheel(1);
    in.queue.key('B', true);
    in.queue.button(MouseButton::Right, true);
    in.queue.wheel(1);
    EXPECT_EQ(in.queue.size(), limit);
    in.queue.key(key::CONTROL, false);
    in.queue.button(MouseButton::Left, false);
    EXPECT_EQ(in.queue.size(), limit + 2);
    while (in.queue.size() > 0) in.step();
    EXPECT_FALSE(in.keys.pressed(key::CONTROL));
    EXPECT_FALSE(in.keys.pressed('B'));
    EXPECT_FALSE(in.mouse.left.pressed());
    EXPECT_FALSE(in.mouse.right.pressed());
}

// A state switch or an opening sub-state ends every press at once and drops what
// no step has seen, but not the pointer's place.
TEST(InputQueue, ResetDropsEverythingButThePointer) {
    QueuedInput in;
    in.queue.key('A', true);
    in.queue.button(MouseButton::Left, true);
    in.step();
    in.queue.key('B', true);
    in.queue.motion(7, 8);
    in.queue.reset();
    EXPECT_FALSE(in.keys.pressed('A'));
    EXPECT_FALSE(in.mouse.left.pressed());
    in.step();
    EXPECT_FALSE(in.keys.pressed('B'));
    EXPECT_EQ(in.mouse.x, 7);
    in.queue.key('A', true);  // pressed again after the reset: a fresh press
    in.step();
    EXPECT_EQ(in.keys.state('A'), InputState::JustPressed);
}

// Against the plain way, where every key change is a step of its own: with steps
// between the changes at random, each step reads the keys exactly as they stood
// after one of the changes, later than the last step's; a key reads just pressed
// exactly when its press is among the changes the step took, so no press is lost;
// a step takes every change up to the first release after a press; and every
// change is taken in the end.
TEST(InputQueue, EachStepReadsTheKeysAsTheyStoodAfterOneOfTheChanges) {
    constexpr std::array<int, 5> kKeys = {key::CONTROL, key::SHIFT, key::ALT, 'S', 'W'};
    std::mt19937 random(20240613);
    for (int run = 0; run < 200; ++run) {
        QueuedInput in;
        std::array<bool, kKeys.size()> down{};  // the keys as the sender holds them
        struct Change {
            size_t key;
            bool down;
        };
        std::vector<Change> changes;  // every change sent, in order
        size_t taken = 0;             // how many of them steps have taken
        for (int event = 0; event < 60; ++event) {
            const size_t k = random() % kKeys.size();
            if (random() % 3 == 0) {  // a step between the events
                const size_t waiting = in.queue.size();
                in.step();
                const size_t took = waiting - in.queue.size();
                std::array<bool, kKeys.size()> pressed_now{}, released_now{};
                for (size_t c = taken; c < taken + took; ++c)
                    (changes[c].down ? pressed_now : released_now)[changes[c].key] = true;
                taken += took;
                std::array<bool, kKeys.size()> stood{};
                for (size_t c = 0; c < taken; ++c) stood[changes[c].key] = changes[c].down;
                for (size_t key_index = 0; key_index < kKeys.size(); ++key_index) {
                    const int code = kKeys[key_index];
                    ASSERT_EQ(in.keys.pressed(code), stood[key_index]) << "run " << run << " event " << event;
                    ASSERT_EQ(in.keys.just_pressed(code), pressed_now[key_index]);
                    ASSERT_EQ(in.keys.just_released(code), released_now[key_index] && !pressed_now[key_index]);
                }
                // It stopped only where it had to: at a release after a press it took.
                const bool took_a_press = std::find(pressed_now.begin(), pressed_now.end(), true) != pressed_now.end();
                if (taken < changes.size()) {
                    ASSERT_TRUE(took_a_press && !changes[taken].down);
                }
            }
            down[k] = !down[k];
            in.queue.key(kKeys[k], down[k]);
            changes.push_back({k, down[k]});
        }
        while (in.queue.size() > 0) in.step();
        for (size_t key_index = 0; key_index < kKeys.size(); ++key_index)
            EXPECT_EQ(in.keys.pressed(kKeys[key_index]), down[key_index]);
    }
}

}  // namespace

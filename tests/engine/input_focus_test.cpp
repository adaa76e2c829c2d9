// One key or button through presses, releases, update steps and focus changes,
// through the game's input queue.
//
// A case is a script of events and steps: p press, r release, L the focus lost,
// G the focus gained, and . one update step, which applies the queue and reads the
// key or button. The expected text holds what each step reads: J just pressed,
// P pressed, j just released, - released.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/input.h"
#include "engine/input_queue.h"
#include "queued_input.h"

namespace {

using engine::InputState;

// Maps a state to the script's letters; Released and any other state read '-'.
char letter(InputState s) {
    switch (s) {
        case InputState::JustPressed: return 'J';
        case InputState::Pressed: return 'P';
        case InputState::JustReleased: return 'j';
        default: return '-';
    }
}

constexpr int kKey = 'K';

// Runs the script on the key K, or on the left mouse button.
std::string run(const std::string& script, bool on_the_mouse) {
    test_support::QueuedInput in;
    engine::Keyboard& keys = in.keys;
    engine::Mouse& mouse = in.mouse;
    engine::InputQueue& queue = in.queue;
    // Sends a press or release of K or of the left button, whichever the case tests, into the
    // queue.
    auto change = [&](bool down) {
        if (on_the_mouse)
            queue.button(engine::MouseButton::Left, down);
        else
            queue.key(kKey, down);
    };
    std::string read;
    for (char c : script) {
        switch (c) {
            case 'p': change(true); break;
            case 'r': change(false); break;
            // L and G close and open the queue, which stands for the focus going and coming back.
            case 'L': queue.close(); break;
            case 'G': queue.open(); break;
            case '.':
                // Each '.' applies one step and appends one letter, so the expected text has one
                // letter per '.'.
                queue.apply_step();
                read += letter(on_the_mouse ? mouse.left.state() : keys.state(kKey));
                break;
            // An unknown letter fails the test but the script runs on.
            default: ADD_FAILURE() << "unknown script letter " << c;
        }
    }
    return read;
}

struct ScriptCase {
    const char* name;
    const char* script;
    const char* reads;
    // Lets gtest print a failing case as its script and expected reads.
    friend void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.script << " reads " << c.reads; }
};

// Names each instance after the case's name field.
std::string case_name(const testing::TestParamInfo<ScriptCase>& info) { return info.param.name; }

// Both fixtures take the same cases, but KeyScript runs them on K and ButtonScript on the left
// button.
class KeyScript : public testing::TestWithParam<ScriptCase> {};
class ButtonScript : public testing::TestWithParam<ScriptCase> {};

TEST_P(KeyScript, ReadsAsExpected) { EXPECT_EQ(run(GetParam().script, false), GetParam().reads); }
TEST_P(ButtonScript, ReadsAsExpected) { EXPECT_EQ(run(GetParam().script, true), GetParam().reads); }

INSTANTIATE_TEST_SUITE_P(
    WithFocus, KeyScript,
    testing::Values(ScriptCase{"HeldThenReleased", "p..r..", "JPj-"},
                    ScriptCase{"QuickTapReadsAsPressThenRelease", "pr...", "Jj-"},
                    // Each press counts: the second is seen in the step after the first.
                    ScriptCase{"SecondTapBeforeAnyStepIsASecondPress", "prp...", "JJP"},
                    ScriptCase{"TwoTapsBeforeAnyStepReadAsTwoPressesThenARelease", "prpr....", "JJj-"},
                    ScriptCase{"ReleaseSeenOnceOnly", "p.r.p.r..", "JjJj-"},
                    ScriptCase{"ReleasedAndPressedAgainBeforeAStepIsAFreshPress", "p..rp..", "JPJP"},
                    ScriptCase{"ASecondReleaseChangesNothing", "p.rr..", "Jj-"},
                    ScriptCase{"ASecondPressChangesNothing", "p.p.r..", "JPj-"}),
    case_name);

// Losing the focus releases a key a step has seen, which then reads j once, and drops any press no
// step has taken.
INSTANTIATE_TEST_SUITE_P(
    FocusChange, KeyScript,
    testing::Values(ScriptCase{"HeldKeyReadsJustReleasedThenReleased", "p..LG..", "JPj-"},
                    ScriptCase{"KeySeenOnceReadsJustReleased", "p.LG..", "Jj-"},
                    ScriptCase{"UnseenPressIsDropped", "pLG...", "---"},
                    ScriptCase{"UnseenTapIsDropped", "prLG...", "---"},
                    ScriptCase{"UnseenPressAfterAnUnseenReleaseLeavesTheRelease", "p..rpLG..", "JPj-"},
                    ScriptCase{"UnseenPressAfterASeenReleaseLeavesReleased", "p..r.pLG..", "JPj--"},
                    ScriptCase{"ReleaseWhileTheFocusIsAwayChangesNothing", "p..LrG..", "JPj-"},
                    ScriptCase{"PressWhileTheFocusIsAwayNeverCounts", "p..LpG...", "JPj--"},
                    ScriptCase{"TapWhileTheFocusIsAwayNeverCounts", "LprG..", "--"},
                    ScriptCase{"PressAfterTheReturnCounts", "p..LGp..", "JPJP"},
                    ScriptCase{"TapAfterTheReturnCounts", "pLGpr...", "Jj-"},
                    ScriptCase{"ASecondLossChangesNothing", "p..LLG..", "JPj-"}),
    case_name);

// For the button, losing the focus releases it with no j step: a held button reads - at the first
// step back, unlike the key cases above.
INSTANTIATE_TEST_SUITE_P(
    FocusChange, ButtonScript,
    testing::Values(ScriptCase{"HeldButtonReadsReleasedAtOnce", "p..LG..", "JP--"},
                    ScriptCase{"UnseenClickIsDropped", "prLG...", "---"},
                    ScriptCase{"ReleaseWhileTheFocusIsAwayChangesNothing", "p..LrG..", "JP--"},
                    ScriptCase{"ReleaseAfterTheReturnChangesNothing", "p..LGr..", "JP--"},
                    ScriptCase{"ClickWhileTheFocusIsAwayNeverCounts", "LprG..", "--"},
                    ScriptCase{"PressWhileTheFocusIsAwayNeverCounts", "LpG..r..", "----"},
                    ScriptCase{"ClickAfterTheReturnCounts", "p..LGpr...", "JPJj-"}),
    case_name);

// ALT was seen pressed, so it passes through just released; R's press came after the last step, so
// R goes straight to released.
TEST(FocusLoss, EndsEveryKeySeenOrNot) {
    test_support::QueuedInput in;
    engine::InputQueue& queue = in.queue;
    const engine::Keyboard& keys = in.keys;
    queue.key(engine::key::ALT, true);
    queue.apply_step();
    queue.key('R', true);
    queue.close();
    queue.open();
    queue.apply_step();
    EXPECT_EQ(keys.state(engine::key::ALT), InputState::JustReleased);
    EXPECT_EQ(keys.state('R'), InputState::Released);
    queue.apply_step();
    EXPECT_EQ(keys.state(engine::key::ALT), InputState::Released);
}

TEST(FocusLoss, DropsEveryButtonAndTheUnseenWheelTurnButKeepsThePointer) {
    test_support::QueuedInput in;
    engine::InputQueue& queue = in.queue;
    const engine::Mouse& mouse = in.mouse;
    queue.button(engine::MouseButton::Left, true);
    queue.apply_step();
    queue.button(engine::MouseButton::Right, true);
    queue.wheel(2);
    queue.motion(30, 40);
    queue.close();
    queue.motion(50, 60);  // the pointer moves on while the focus is away
    queue.wheel(1);
    queue.open();
    queue.apply_step();
    EXPECT_EQ(mouse.left.state(), InputState::Released);
    EXPECT_EQ(mouse.right.state(), InputState::Released);
    // The wheel turn of 2 was unseen when the focus went and the 1 came while it was away; both
    // are dropped, leaving 0.
    EXPECT_EQ(mouse.wheel, 0);
    // The pointer's place follows the last motion, even one sent while the queue was closed.
    EXPECT_EQ(mouse.x, 50);
    EXPECT_EQ(mouse.y, 60);
}

}  // namespace

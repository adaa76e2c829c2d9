// One key or button through presses, releases, update steps and focus changes.
//
// A case is a script of events and steps: p press, r release, L the keyboard's
// focus loss (let_go), X the mouse's focus loss (reset), and . one update step,
// which refreshes the state and reads it. The expected text holds what each step
// reads: J just pressed, P pressed, j just released, - released.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/input.h"
#include "support/named_cases.h"

namespace {

using engine::InputState;

char letter(InputState s) {
    switch (s) {
        case InputState::JustPressed: return 'J';
        case InputState::Pressed: return 'P';
        case InputState::JustReleased: return 'j';
        default: return '-';
    }
}

std::string run(const std::string& script) {
    engine::InputButton b;
    std::string read;
    for (char c : script) {
        switch (c) {
            case 'p': b.press(); break;
            case 'r': b.release(); break;
            case 'L': b.let_go(); break;
            case 'X': b.reset(); break;
            case '.':
                b.refresh();
                read += letter(b.state());
                break;
            default: ADD_FAILURE() << "unknown script letter " << c;
        }
    }
    return read;
}

struct ScriptCase {
    const char* name;
    const char* script;
    const char* reads;
    friend void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.script << " reads " << c.reads; }
};

class ButtonScript : public testing::TestWithParam<ScriptCase> {};

TEST_P(ButtonScript, ReadsAsExpected) { EXPECT_EQ(run(GetParam().script), GetParam().reads); }

INSTANTIATE_TEST_SUITE_P(
    WithFocus, ButtonScript,
    testing::Values(ScriptCase{"HeldThenReleased", "p..r..", "JPj-"},
                    ScriptCase{"QuickTapReadsAsPressThenRelease", "pr...", "Jj-"},
                    ScriptCase{"SecondPressBeforeAnyStepIsTheSamePress", "prp...", "JPP"},
                    ScriptCase{"DoubleTapBeforeAnyStepReadsAsOneTap", "prpr...", "Jj-"},
                    ScriptCase{"ReleaseSeenOnceOnly", "p.r.p.r..", "JjJj-"},
                    ScriptCase{"ReleasedAndPressedAgainBeforeAStepIsAFreshPress", "p..rp..", "JPJP"},
                    ScriptCase{"ASecondReleaseChangesNothing", "p.rr..", "Jj-"}),
    test_support::CaseName());

INSTANTIATE_TEST_SUITE_P(
    KeyboardFocusLoss, ButtonScript,
    testing::Values(ScriptCase{"HeldKeyReadsJustReleasedThenReleased", "p..L..", "JPj-"},
                    ScriptCase{"KeySeenOnceReadsJustReleased", "p.L..", "Jj-"},
                    ScriptCase{"UnseenPressIsDropped", "pL...", "---"},
                    ScriptCase{"UnseenTapIsDropped", "prL...", "---"},
                    ScriptCase{"UnseenPressAfterAnUnseenReleaseLeavesTheRelease", "p..rpL..", "JPj-"},
                    ScriptCase{"UnseenPressAfterASeenReleaseLeavesReleased", "p..r.pL..", "JPj--"},
                    ScriptCase{"ReleaseAfterTheLossChangesNothing", "p..Lr..", "JPj-"},
                    ScriptCase{"PressAfterTheLossCounts", "p..Lp..", "JPJP"},
                    ScriptCase{"TapAfterTheLossCounts", "pLpr...", "Jj-"}),
    test_support::CaseName());

INSTANTIATE_TEST_SUITE_P(
    MouseFocusLoss, ButtonScript,
    testing::Values(ScriptCase{"HeldButtonReadsReleasedAtOnce", "p..X..", "JP--"},
                    ScriptCase{"UnseenClickIsDropped", "prX...", "---"},
                    ScriptCase{"ReleaseAfterTheLossChangesNothing", "p..Xr..", "JP--"},
                    ScriptCase{"ClickAfterTheLossCounts", "p..Xpr...", "JPJj-"}),
    test_support::CaseName());

TEST(KeyboardFocusLoss, EndsEveryKeySeenOrNot) {
    engine::Keyboard keys;
    keys.press(engine::key::ALT);
    keys.refresh();
    keys.press('R');
    keys.release_all();
    keys.refresh();
    EXPECT_EQ(keys.state(engine::key::ALT), InputState::JustReleased);
    EXPECT_EQ(keys.state('R'), InputState::Released);
    keys.refresh();
    EXPECT_EQ(keys.state(engine::key::ALT), InputState::Released);
}

TEST(MouseFocusLoss, DropsEveryButtonAndTheUnseenWheelTurn) {
    engine::Mouse mouse;
    mouse.left.press();
    mouse.refresh();
    mouse.right.press();
    mouse.wheel_event(2);
    mouse.release_all();
    mouse.refresh();
    EXPECT_EQ(mouse.left.state(), InputState::Released);
    EXPECT_EQ(mouse.right.state(), InputState::Released);
    EXPECT_EQ(mouse.wheel, 0);
}

}  // namespace

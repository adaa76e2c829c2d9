// Keys and clicks across a change of the window's focus, fed to the real game
// object as the events the platform delivers. SDL lets go of every held key itself
// (a key-up event) just before it reports the focus lost. On X11 the window
// system's own report of a change comes first, in order with the presses, and
// SDL's may come up to 200 ms later; without X11 SDL's reports are all there is.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "editor/files/file_utils.h"
#include "engine/input_events.h"
#include "support/editor_fixtures.h"
#include "support/named_cases.h"
#include "platform_events.h"

namespace {

using test_support::EditorWithTiles;

using test_support::Platform;
using test_support::XFocusDetail;
using test_support::XFocusMode;

// An editor with a tileset, tile 3 selected, one tile in the top row (so W grows
// the map), dialogs that record their calls and cancel, and no remembered map path.
struct FocusFixture {
    test_support::RecordingFileDialogs dialogs;
    EditorWithTiles t{&dialogs};
    Platform platform{t.h.game(), {}};
    double now_ms = 0;

    FocusFixture() {
        editor::FileUtils::json_path.reset();
        editor::PlayState& e = t.e();
        e.tilemap_array.assign(9, editor::TileRow(16, 0));
        e.tilemap_array[0][4] = 5;
        e.update_tilemap();
        e.current_tiles = {{3}};
    }
    // Frames as the event loop runs them; without the focus they run no step.
    int frames(int n, double interval_ms = 1000.0 / 30) {
        const int before = t.h.game().steps_run();
        for (int k = 0; k < n; ++k) t.h.game().frame(now_ms += interval_ms);
        return t.h.game().steps_run() - before;
    }
    int cell(int column, int row) const {
        return editor::PlayState::i->tilemap_array[static_cast<size_t>(row)][static_cast<size_t>(column)];
    }
    // The left button pressed on cell (1, 1) and held through two steps, which paint it.
    void hold_left_on_a_cell() {
        const auto first = test_support::cell_centre(t.e(), 1, 1);
        platform.motion(first);
        platform.button_down(first);
        t.h.step(2);
    }
};

// What a command would have changed: the editor itself (Alt+R makes a new one),
// the map, the grid's place in the draw order, and the file dialogs.
struct EditorSnapshot {
    editor::PlayState* editor;
    editor::Map map;
    int grid_pos;
    std::vector<engine::Basic*> members;
    int open_calls, save_calls;

    static EditorSnapshot of(const FocusFixture& f) {
        editor::PlayState& e = *editor::PlayState::i;
        return {&e, e.tilemap_array, e.grid_pos, e.members, f.dialogs.open_calls, f.dialogs.save_calls};
    }
    void expect_same_as(const EditorSnapshot& before) const {
        EXPECT_EQ(editor, before.editor) << "the editor was reset";
        EXPECT_EQ(map, before.map);
        EXPECT_EQ(grid_pos, before.grid_pos);
        EXPECT_EQ(members, before.members) << "the grid moved in the draw order";
        EXPECT_EQ(open_calls, before.open_calls);
        EXPECT_EQ(save_calls, before.save_calls);
    }
    bool differs_from(const EditorSnapshot& before) const {
        return editor != before.editor || map != before.map || grid_pos != before.grid_pos ||
               members != before.members || open_calls != before.open_calls || save_calls != before.save_calls;
    }
};

using test_support::PrintTo;

struct Command {
    const char* name;
    std::vector<SDL_Keycode> keys;  // pressed in this order
    int code;                       // our code of the last key
};

struct FocusLossCase {
    Command command;
    bool seen;  // a step saw the press before the focus went
    friend void PrintTo(const FocusLossCase& c, std::ostream* os) { *os << c.command.name << (c.seen ? " seen" : " not yet seen"); }
};

class KeyPressedAsTheFocusGoes : public testing::TestWithParam<FocusLossCase> {};

TEST_P(KeyPressedAsTheFocusGoes, DoesNotFireWhenTheFocusReturns) {
    const FocusLossCase c = GetParam();
    FocusFixture f;
    for (SDL_Keycode k : c.command.keys) f.platform.key_down(k);
    if (c.seen) f.t.h.step(2);  // the command runs once, and Alt+R's new editor takes over
    const EditorSnapshot before = EditorSnapshot::of(f);

    for (auto k = c.command.keys.rbegin(); k != c.command.keys.rend(); ++k) f.platform.key_up(*k);
    f.platform.focus_lost();
    EXPECT_EQ(f.frames(30, 100), 0);
    f.platform.focus_gained();
    EXPECT_GT(f.frames(3), 0);

    EditorSnapshot::of(f).expect_same_as(before);
    EXPECT_FALSE(f.t.h.game().keys.pressed(c.command.code));
}

// The platform may also lose the focus with the keys still down and never send
// their key-up events; the game lets go of them itself.
TEST_P(KeyPressedAsTheFocusGoes, DoesNotFireWhenNoKeyUpCame) {
    const FocusLossCase c = GetParam();
    FocusFixture f;
    for (SDL_Keycode k : c.command.keys) f.platform.key_down(k);
    if (c.seen) f.t.h.step(2);
    const EditorSnapshot before = EditorSnapshot::of(f);

    f.platform.focus_lost();
    f.platform.focus_gained();
    EXPECT_GT(f.frames(3), 0);

    EditorSnapshot::of(f).expect_same_as(before);
    EXPECT_FALSE(f.t.h.game().keys.pressed(c.command.code));
}

const Command kCommands[] = {
    {"G", {SDLK_g}, 'G'},
    {"AltR", {SDLK_LALT, SDLK_r}, 'R'},
    {"W", {SDLK_w}, 'W'},
    {"CtrlS", {SDLK_LCTRL, SDLK_s}, 'S'},
};

std::vector<FocusLossCase> focus_loss_cases() {
    std::vector<FocusLossCase> cases;
    for (const Command& command : kCommands)
        for (bool seen : {true, false}) cases.push_back({command, seen});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Commands, KeyPressedAsTheFocusGoes, testing::ValuesIn(focus_loss_cases()),
                         [](const testing::TestParamInfo<FocusLossCase>& info) {
                             return std::string(info.param.command.name) + (info.param.seen ? "_Seen" : "_NotYetSeen");
                         });

// Without a change of focus each of these presses does change the editor.
class KeyPressedWithFocus : public testing::TestWithParam<Command> {};

TEST_P(KeyPressedWithFocus, Fires) {
    FocusFixture f;
    const EditorSnapshot before = EditorSnapshot::of(f);
    for (SDL_Keycode k : GetParam().keys) f.platform.key_down(k);
    f.frames(1);
    EXPECT_TRUE(EditorSnapshot::of(f).differs_from(before));
}

INSTANTIATE_TEST_SUITE_P(Commands, KeyPressedWithFocus, testing::ValuesIn(kCommands), test_support::CaseName());

// A click on cell (3, 2) or a tap of G, each against the window's focus, with the
// window system's reports of the focus (X11) and SDL's, on time or late, or SDL's
// alone (no X11). Whatever reached the window before it really had the focus back
// never counts, wherever the pointer is when the focus returns; whatever came after
// counts, even before SDL's report.
enum class Input { Click, KeyG };

struct FocusScene {
    FocusFixture& f;
    test_support::ScreenPoint cell_a = test_support::cell_centre(f.t.e(), 3, 2);
    test_support::ScreenPoint cell_b = test_support::cell_centre(f.t.e(), 11, 6);

    void away_for(int frames) { f.frames(frames, 100); }
    // The focus goes to another window, reported by both on time, for half a second.
    void leave() {
        f.platform.window_system_focus_out();
        f.platform.focus_lost();
        away_for(5);
    }
    void come_back() {
        f.platform.window_system_focus_in();
        f.platform.focus_gained();
    }
    // A click on cell (3, 2) as X11 delivers it, or SDL alone.
    void click(bool with_window_system = true) {
        f.platform.motion(cell_a);
        if (with_window_system) f.platform.window_system_press();
        f.platform.button_down(cell_a);
        f.platform.button_up(cell_a);
    }
    void tap_g() {
        f.platform.key_down(SDLK_g);
        f.platform.key_up(SDLK_g);
    }
    void input(Input what, bool with_window_system = true) {
        if (what == Input::Click)
            click(with_window_system);
        else
            tap_g();
    }
};

struct FocusOrderCase {
    const char* name;
    Input input;
    void (*events)(FocusScene&, Input);
    bool acts;
};

using test_support::PrintTo;

class InputAcrossAFocusChange : public testing::TestWithParam<FocusOrderCase> {};

TEST_P(InputAcrossAFocusChange, ActsOnlyWhenMadeWithTheFocus) {
    const FocusOrderCase& c = GetParam();
    FocusFixture f;
    FocusScene scene{f};
    const EditorSnapshot before = EditorSnapshot::of(f);
    c.events(scene, c.input);
    f.frames(3);

    if (!c.acts) {
        EditorSnapshot::of(f).expect_same_as(before);
    } else if (c.input == Input::Click) {
        editor::Map painted = before.map;
        painted[2][3] = 3;
        EXPECT_EQ(f.t.e().tilemap_array, painted);
    } else {
        EXPECT_EQ(f.t.e().grid_pos, 1);
    }
    EXPECT_FALSE(f.t.h.game().mouse.left.pressed());
}

INSTANTIATE_TEST_SUITE_P(
    Orders, InputAcrossAFocusChange,
    testing::Values(
        FocusOrderCase{"click while unfocused then the return", Input::Click,
                       [](FocusScene& s, Input in) {
                           s.leave();
                           s.input(in);
                           s.f.platform.motion(s.cell_b);
                           s.away_for(10);
                           s.come_back();
                       },
                       false},
        FocusOrderCase{"click after the real loss before its late report", Input::Click,
                       [](FocusScene& s, Input in) {
                           s.f.platform.window_system_focus_out();
                           s.input(in);
                           s.f.platform.focus_lost();
                           s.f.platform.motion(s.cell_b);
                           s.away_for(10);
                           s.come_back();
                       },
                       false},
        FocusOrderCase{"click between the real return and its late report", Input::Click,
                       [](FocusScene& s, Input in) {
                           s.leave();
                           s.f.platform.window_system_focus_in();
                           s.input(in);
                           s.f.platform.focus_gained();
                       },
                       true},
        FocusOrderCase{"click between the real return and a report later than a frame", Input::Click,
                       [](FocusScene& s, Input in) {
                           s.leave();
                           s.f.platform.window_system_focus_in();
                           s.input(in);
                           s.f.frames(6);
                           s.f.platform.focus_gained();
                       },
                       true},
        // A click-to-focus window manager gives the window the focus on the click,
        // before the click reaches it.
        FocusOrderCase{"the click that gives the focus", Input::Click,
                       [](FocusScene& s, Input in) {
                           s.leave();
                           s.come_back();
                           s.input(in);
                       },
                       true},
        FocusOrderCase{"key between the real return and its late report", Input::KeyG,
                       [](FocusScene& s, Input in) {
                           s.leave();
                           s.f.platform.window_system_focus_in();
                           s.input(in);
                           s.f.platform.focus_gained();
                       },
                       true},
        // Without X11 (SDL's dummy driver) SDL's reports are all there is.
        FocusOrderCase{"click while unfocused by SDL's reports alone", Input::Click,
                       [](FocusScene& s, Input in) {
                           s.f.platform.focus_lost();
                           s.away_for(5);
                           s.input(in, false);
                           s.f.platform.motion(s.cell_b);
                           s.f.platform.focus_gained();
                       },
                       false},
        FocusOrderCase{"key while unfocused by SDL's reports alone", Input::KeyG,
                       [](FocusScene& s, Input in) {
                           s.f.platform.focus_lost();
                           s.input(in);
                           s.f.platform.focus_gained();
                       },
                       false},
        FocusOrderCase{"click after the return by SDL's reports alone", Input::Click,
                       [](FocusScene& s, Input in) {
                           s.f.platform.focus_lost();
                           s.away_for(5);
                           s.f.platform.focus_gained();
                           s.input(in, false);
                       },
                       true}),
    test_support::CaseName());

// Which of the window system's reports change the focus: as for SDL, not those of
// a keyboard grab (a window manager's shortcut holds the keys for a moment), nor
// those between the window and its children or the window under the pointer.
struct FocusReportCase {
    const char* name;
    XFocusMode mode;
    XFocusDetail detail;
    bool changes_the_focus;
};

class WindowSystemFocusReport : public testing::TestWithParam<FocusReportCase> {};

TEST_P(WindowSystemFocusReport, ChangesTheFocusUnlessAGrabOrAChildMadeIt) {
    const FocusReportCase& c = GetParam();
    FocusFixture f;
    f.platform.window_system_focus_out(c.mode, c.detail);
    EXPECT_EQ(f.t.h.game().has_focus(), !c.changes_the_focus);
    f.platform.focus_lost();
    f.platform.window_system_focus_in(c.mode, c.detail);
    EXPECT_EQ(f.t.h.game().has_focus(), c.changes_the_focus);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, WindowSystemFocusReport,
    testing::Values(FocusReportCase{"another window", XFocusMode::Normal, XFocusDetail::Nonlinear, true},
                    FocusReportCase{"a window of the same parent", XFocusMode::Normal, XFocusDetail::NonlinearVirtual, true},
                    FocusReportCase{"the parent", XFocusMode::Normal, XFocusDetail::Ancestor, true},
                    FocusReportCase{"through the parent", XFocusMode::Normal, XFocusDetail::Virtual, true},
                    FocusReportCase{"another window during a grab", XFocusMode::WhileGrabbed, XFocusDetail::Nonlinear,
                                    true},
                    FocusReportCase{"a keyboard grab", XFocusMode::Grab, XFocusDetail::Nonlinear, false},
                    FocusReportCase{"a keyboard grab's end", XFocusMode::Ungrab, XFocusDetail::Nonlinear, false},
                    FocusReportCase{"a child window", XFocusMode::Normal, XFocusDetail::Inferior, false},
                    FocusReportCase{"the window under the pointer", XFocusMode::Normal, XFocusDetail::Pointer, false}),
    test_support::CaseName());

// SDL's late report of a return the window system reported first changes nothing:
// a key and a button pressed since stay held.
TEST(LateFocusReport, OfAReturnAlreadyTakenChangesNothing) {
    FocusFixture f;
    f.platform.window_system_focus_out();
    f.platform.focus_lost();
    f.frames(3, 100);
    f.platform.window_system_focus_in();
    f.platform.key_down(SDLK_LCTRL);
    f.hold_left_on_a_cell();
    f.platform.focus_gained();
    f.frames(1);
    EXPECT_EQ(f.t.h.game().keys.state(engine::key::CONTROL), engine::InputState::Pressed);
    EXPECT_EQ(f.t.h.game().mouse.left.state(), engine::InputState::Pressed);
}

TEST(ClickWithFocus, QuickClickWithinOneFramePaints) {
    FocusFixture f;
    const auto target = test_support::cell_centre(f.t.e(), 2, 2);
    f.platform.motion(target);
    f.platform.button_down(target);
    f.platform.button_up(target);
    f.t.h.step();
    EXPECT_EQ(f.cell(2, 2), 3);
}

// A button held while the focus goes reads as released when it returns, so moving
// the pointer paints nothing until the next press.
TEST(ButtonHeldAcrossAFocusLoss, ReadsReleasedUntilTheNextPress) {
    FocusFixture f;
    const auto second = test_support::cell_centre(f.t.e(), 8, 5);
    f.hold_left_on_a_cell();
    ASSERT_EQ(f.cell(1, 1), 3);

    f.platform.focus_lost();
    f.platform.focus_gained();
    f.platform.motion(second);
    f.frames(3);
    EXPECT_EQ(f.t.h.game().mouse.left.state(), engine::InputState::Released);
    EXPECT_EQ(f.cell(8, 5), 0);

    f.platform.button_up(second);  // the release of the old press changes nothing
    f.frames(2);
    EXPECT_EQ(f.t.h.game().mouse.left.state(), engine::InputState::Released);
    EXPECT_EQ(f.cell(8, 5), 0);

    f.platform.button_down(second);
    f.frames(1);
    EXPECT_EQ(f.cell(8, 5), 3);
}

// A button held while the focus goes and let go before it returns reads as
// released, not as just released, when it does.
TEST(ButtonHeldAcrossAFocusLoss, ReleasedWhileUnfocusedReadsReleased) {
    FocusFixture f;
    const auto target = test_support::cell_centre(f.t.e(), 1, 1);
    f.platform.motion(target);
    f.platform.button_down(target);
    f.t.h.step(2);
    f.platform.focus_lost();
    f.platform.button_up(target);
    f.platform.focus_gained();
    f.frames(1);
    EXPECT_EQ(f.t.h.game().mouse.left.state(), engine::InputState::Released);
}

// A press held while another window takes the pointer (a window manager's Alt+Tab)
// and let go over that window: SDL never sees the release, goes on holding the
// button and drops the next press, of which only the window system's own report
// arrives. That report stands in for it.
struct UnseenReleaseCase {
    const char* name;
    bool released_before_the_step;  // SDL's release of the new press comes in the same frame
};

class ClickAfterAReleaseSdlNeverSaw : public testing::TestWithParam<UnseenReleaseCase> {};

TEST_P(ClickAfterAReleaseSdlNeverSaw, Paints) {
    FocusFixture f;
    const auto second = test_support::cell_centre(f.t.e(), 8, 5);
    f.hold_left_on_a_cell();
    f.platform.focus_lost();
    f.frames(3, 100);
    f.platform.focus_gained();
    f.frames(3);
    f.platform.motion(second);
    f.platform.window_system_press();  // SDL's own press event never comes
    if (GetParam().released_before_the_step) f.platform.button_up(second);
    f.frames(1);
    EXPECT_EQ(f.cell(8, 5), 3);
    if (!GetParam().released_before_the_step) f.platform.button_up(second);
    f.frames(1);
    EXPECT_EQ(f.t.h.game().mouse.left.state(), engine::InputState::Released);
}

INSTANTIATE_TEST_SUITE_P(Clicks, ClickAfterAReleaseSdlNeverSaw,
                         testing::Values(UnseenReleaseCase{"PressHeldIntoTheNextFrame", false},
                                         UnseenReleaseCase{"QuickClick", true}),
                         test_support::CaseName());

// Where SDL holds no button, its own press event follows the window system's:
// the window system's report alone presses nothing.
TEST(WindowSystemPress, WhileSdlHoldsNoButtonLeavesThePressToSdl) {
    FocusFixture f;
    const auto target = test_support::cell_centre(f.t.e(), 4, 4);
    f.platform.motion(target);
    f.platform.window_system_press();
    f.frames(2);
    EXPECT_EQ(f.cell(4, 4), 0);
    EXPECT_EQ(f.t.h.game().mouse.left.state(), engine::InputState::Released);
}

}  // namespace

// Keys and clicks across a change of the window's focus, fed to the real game
// object as the SDL events the platform delivers. SDL lets go of every held key
// itself (a key-up event) just before it reports the focus lost; on X11 it may
// report a focus gain late, after presses made with the focus back.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "editor/files/file_utils.h"
#include "engine/input_events.h"
#include "support/editor_fixtures.h"
#include "support/named_cases.h"
#include "window_system_press.h"

namespace {

using test_support::EditorWithTiles;

// SDL events into the game, as the application's event loop hands them on.
struct Platform {
    engine::Game& game;
    engine::InputEvents events;

    void send(const SDL_Event& e) { events.send(e, game); }
    void key(Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        send(e);
    }
    void key_down(SDL_Keycode code) { key(SDL_KEYDOWN, code); }
    void key_up(SDL_Keycode code) { key(SDL_KEYUP, code); }
    void window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        send(e);
    }
    void focus_lost() { window(SDL_WINDOWEVENT_FOCUS_LOST); }
    void focus_gained() { window(SDL_WINDOWEVENT_FOCUS_GAINED); }
    void button(Uint32 type, test_support::ScreenPoint p) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = p.x;
        e.button.y = p.y;
        send(e);
    }
    void button_down(test_support::ScreenPoint p) { button(SDL_MOUSEBUTTONDOWN, p); }
    void button_up(test_support::ScreenPoint p) { button(SDL_MOUSEBUTTONUP, p); }
    // The window system's own report of a left press, which SDL hands on before
    // it handles the press itself.
    void window_system_press() { test_support::send_window_system_left_press(events, game); }
    void motion(test_support::ScreenPoint p) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = p.x;
        e.motion.y = p.y;
        send(e);
    }
};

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

// Events between the window getting the focus back and the platform saying so,
// or after it said so, within one frame.
struct ClickCase {
    const char* name;
    bool focus_reported_before_press;
    bool released_before_the_step;
};

class ClickAsTheFocusReturns : public testing::TestWithParam<ClickCase> {};

TEST_P(ClickAsTheFocusReturns, Paints) {
    const ClickCase c = GetParam();
    FocusFixture f;
    const auto target = test_support::cell_centre(f.t.e(), 6, 3);
    f.platform.focus_lost();
    f.frames(5, 100);
    if (c.focus_reported_before_press) f.platform.focus_gained();
    f.platform.motion(target);
    f.platform.button_down(target);
    if (c.released_before_the_step) f.platform.button_up(target);
    if (!c.focus_reported_before_press) f.platform.focus_gained();
    EXPECT_GT(f.frames(1), 0);
    EXPECT_EQ(f.cell(6, 3), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ClickAsTheFocusReturns,
    testing::Values(ClickCase{"PressBeforeALateFocusReport", false, false},
                    ClickCase{"QuickClickBeforeALateFocusReport", false, true},
                    ClickCase{"PressAfterTheFocusReport", true, false},
                    ClickCase{"QuickClickAfterTheFocusReport", true, true}),
    test_support::CaseName());

// SDL sends key events whether or not it has reported the focus yet.
TEST(KeyPressedAsTheFocusReturns, BeforeALateFocusReportStillActs) {
    FocusFixture f;
    f.platform.focus_lost();
    f.frames(5, 100);
    f.platform.key_down(SDLK_g);
    f.platform.key_up(SDLK_g);
    f.platform.focus_gained();
    f.frames(1);
    EXPECT_EQ(f.t.e().grid_pos, 1);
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

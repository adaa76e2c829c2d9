// Chords sent all at once, as automation tools, remote-input tools and macro keys
// send them: every key down, then every key up, within a millisecond. Each chord is
// fed to the real game as SDL events, cut by an update step at every position, and
// released in the order it was pressed (xdotool's "key ctrl+s") and in the reverse
// order. It must act once, as itself: never as its last key alone.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "editor/files/file_utils.h"
#include "platform_events.h"
#include "support/editor_fixtures.h"
#include "support/named_cases.h"

namespace {

namespace fs = std::filesystem;
using test_support::Platform;
using test_support::ScreenPoint;

// The left button stands in the chord as the key code 0.
constexpr SDL_Keycode kLeftButton = 0;
constexpr int kPaintColumn = 5, kPaintRow = 5;

// What the chord does when it acts as itself. Read as its last key alone it would
// shift the map down (S), do nothing (O, T, R) or stamp the whole selection (a click).
struct Outcome {
    int open_calls = 0;
    int save_calls = 0;
    bool saves_to_the_remembered_path = false;
    bool resets_the_editor = false;
    std::optional<int> painted_id{};  // at (kPaintColumn, kPaintRow)
};

struct Chord {
    const char* name;
    std::vector<SDL_Keycode> keys;  // pressed in this order
    Outcome outcome;
};

struct BurstCase {
    Chord chord;
    bool released_in_reverse;
    size_t boundary;  // how many of the chord's events come before the first step
    friend void PrintTo(const BurstCase& c, std::ostream* os) {
        *os << c.chord.name << (c.released_in_reverse ? ", released in reverse" : ", released in order")
            << ", step after " << c.boundary << " events";
    }
};

// An editor with the 4 x 2 tileset, a map with one tile in its top row (so S moves
// the empty bottom row up), a 2 x 2 selection, random draws that pick its last
// tile, dialogs that record their calls and cancel, and a remembered map path.
struct ChordFixture {
    test_support::RecordingFileDialogs dialogs;
    test_support::EditorWithTiles t{&dialogs};
    Platform platform{t.h.game(), {}};
    test_support::ScriptedRandom random{{0.99, 0.99}};
    fs::path folder = fs::temp_directory_path() / ("talven_chord_burst_" + std::to_string(::getpid()));
    fs::path remembered = folder / "map.json";

    ChordFixture() {
        fs::create_directories(folder);
        fs::remove(remembered);
        editor::FileUtils::json_path = remembered.string();
        editor::PlayState& e = t.e();
        e.tilemap_array.assign(9, editor::TileRow(16, 0));
        e.tilemap_array[0][4] = 5;
        e.update_tilemap();
        e.current_tiles = {{1, 2}, {3, 4}};
        random.install(t.h.game());
        platform.motion(test_support::cell_centre(e, kPaintColumn, kPaintRow));
        t.h.step();
    }
    ~ChordFixture() {
        editor::FileUtils::json_path.reset();
        fs::remove_all(folder);
    }

    void send(SDL_Keycode key, bool down) {
        const ScreenPoint at = test_support::cell_centre(t.e(), kPaintColumn, kPaintRow);
        if (key != kLeftButton) {
            down ? platform.key_down(key) : platform.key_up(key);
        } else if (down) {
            platform.press(at);
        } else {
            platform.button_up(at);
        }
    }
};

std::vector<std::pair<SDL_Keycode, bool>> burst_events(const Chord& chord, bool released_in_reverse) {
    std::vector<std::pair<SDL_Keycode, bool>> events;
    for (SDL_Keycode k : chord.keys) events.emplace_back(k, true);
    std::vector<SDL_Keycode> ups = chord.keys;
    if (released_in_reverse) std::reverse(ups.begin(), ups.end());
    for (SDL_Keycode k : ups) events.emplace_back(k, false);
    return events;
}

class ChordSentAtOnce : public testing::TestWithParam<BurstCase> {};

TEST_P(ChordSentAtOnce, ActsOnceAsItself) {
    const BurstCase& c = GetParam();
    ChordFixture f;
    const editor::PlayState* editor_before = editor::PlayState::i;
    const editor::Map map_before = f.t.e().tilemap_array;
    const int grid_before = f.t.e().grid_pos;

    const auto events = burst_events(c.chord, c.released_in_reverse);
    for (size_t k = 0; k < events.size(); ++k) {
        if (k == c.boundary) f.t.h.step();
        f.send(events[k].first, events[k].second);
    }
    f.t.h.step(8);

    const Outcome& want = c.chord.outcome;
    EXPECT_EQ(f.dialogs.open_calls, want.open_calls);
    EXPECT_EQ(f.dialogs.save_calls, want.save_calls);
    EXPECT_EQ(fs::exists(f.remembered), want.saves_to_the_remembered_path);
    editor::PlayState& e = f.t.e();
    if (want.resets_the_editor) {
        EXPECT_NE(&e, editor_before);
        EXPECT_EQ(e.tilemap_array, editor::Map(9, editor::TileRow(16, 0)));
        return;
    }
    EXPECT_EQ(&e, editor_before);
    editor::Map map_after = map_before;
    if (want.painted_id) map_after[kPaintRow][kPaintColumn] = *want.painted_id;
    EXPECT_EQ(e.tilemap_array, map_after);
    EXPECT_EQ(e.grid_pos, grid_before);
    for (int code = 0; code < engine::Keyboard::kCodes; ++code)
        EXPECT_FALSE(f.t.h.game().keys.pressed(code)) << "key " << code << " still held";
    EXPECT_FALSE(f.t.h.game().mouse.left.pressed());
}

const Chord kChords[] = {
    {"CtrlS", {SDLK_LCTRL, SDLK_s}, {.saves_to_the_remembered_path = true}},
    {"CtrlShiftS", {SDLK_LCTRL, SDLK_LSHIFT, SDLK_s}, {.save_calls = 1}},
    {"CtrlO", {SDLK_LCTRL, SDLK_o}, {.open_calls = 1}},
    {"CtrlT", {SDLK_LCTRL, SDLK_t}, {.open_calls = 1}},
    {"AltR", {SDLK_LALT, SDLK_r}, {.resets_the_editor = true}},
    {"ShiftClick", {SDLK_LSHIFT, kLeftButton}, {.painted_id = 4}},
};

std::vector<BurstCase> burst_cases() {
    std::vector<BurstCase> cases;
    for (const Chord& chord : kChords)
        for (bool reverse : {false, true})
            for (size_t boundary = 0; boundary <= 2 * chord.keys.size(); ++boundary)
                cases.push_back({chord, reverse, boundary});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Bursts, ChordSentAtOnce, testing::ValuesIn(burst_cases()),
                         [](const testing::TestParamInfo<BurstCase>& info) {
                             const BurstCase& c = info.param;
                             return std::string(c.chord.name) + (c.released_in_reverse ? "_Reversed" : "_InOrder") +
                                    "_StepAfter" + std::to_string(c.boundary);
                         });

}  // namespace

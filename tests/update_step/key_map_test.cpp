// The input map: which keys act, in which order, and what ends the step early.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/editor_fixtures.h"
#include "support/named_cases.h"

namespace {

using test_support::PrintTo;

using test_support::EditorWithTiles;
namespace key = engine::key;

// A 16 x 9 map with one tile, id 5, at the given cell.
void put_one_tile(editor::PlayState& e, int column, int row) {
    e.tilemap_array.assign(9, editor::TileRow(16, 0));
    e.tilemap_array[static_cast<size_t>(row)][static_cast<size_t>(column)] = 5;
    e.update_tilemap();
}

struct TilePlace {
    size_t width, height;
    int column, row;
};

TilePlace where_is_the_tile(const editor::PlayState& e) {
    for (size_t r = 0; r < e.tilemap_array.size(); ++r)
        for (size_t c = 0; c < e.tilemap_array[r].size(); ++c)
            if (e.tilemap_array[r][c] == 5)
                return {e.tilemap_array[0].size(), e.tilemap_array.size(), static_cast<int>(c), static_cast<int>(r)};
    return {0, 0, -1, -1};
}

TEST(KeyMap, WAndSPressedInOneStepBothActWFirst) {
    EditorWithTiles t;
    put_one_tile(t.e(), 4, 0);
    t.h.press_key('W');
    t.h.press_key('S');
    t.h.step();
    // W first: row 0 holds the tile, so a row is added at the bottom; then S finds
    // that new row empty and moves it to the top. (S first would give 16 x 9, tile at row 0.)
    const TilePlace p = where_is_the_tile(t.e());
    EXPECT_EQ(p.width, 16u);
    EXPECT_EQ(p.height, 10u);
    EXPECT_EQ(p.row, 1);
    EXPECT_EQ(p.column, 4);
}

struct ModifiedKeyCase {
    const char* name;
    int modifier;
    int letter;
    TilePlace expected;  // for a tile placed at column 4, row 0
};

class LetterWithModifier : public testing::TestWithParam<ModifiedKeyCase> {};

TEST_P(LetterWithModifier, RunsTheLettersCommand) {
    const ModifiedKeyCase c = GetParam();
    EditorWithTiles t;
    put_one_tile(t.e(), 4, 0);
    t.h.press_key(c.modifier);
    t.h.step();
    t.h.press_key(c.letter);
    t.h.step();
    const TilePlace p = where_is_the_tile(t.e());
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
    EXPECT_EQ(p.column, c.expected.column);
    EXPECT_EQ(p.row, c.expected.row);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, LetterWithModifier,
    testing::Values(
        // Row 0 holds the tile: W adds a row at the bottom.
        ModifiedKeyCase{"ctrl W grows at the bottom", key::CONTROL, 'W', {16, 10, 4, 0}},
        ModifiedKeyCase{"alt W grows at the bottom", key::ALT, 'W', {16, 10, 4, 0}},
        // The last row is empty: S moves it to the top.
        ModifiedKeyCase{"shift S moves the empty row up", key::SHIFT, 'S', {16, 9, 4, 1}},
        ModifiedKeyCase{"alt S moves the empty row up", key::ALT, 'S', {16, 9, 4, 1}},
        ModifiedKeyCase{"ctrl A shifts left", key::CONTROL, 'A', {16, 9, 3, 0}},
        ModifiedKeyCase{"shift D shifts right", key::SHIFT, 'D', {16, 9, 5, 0}},
        ModifiedKeyCase{"ctrl D shifts right", key::CONTROL, 'D', {16, 9, 5, 0}},
        ModifiedKeyCase{"alt Q trims", key::ALT, 'Q', {1, 1, 0, 0}},
        ModifiedKeyCase{"shift Q trims", key::SHIFT, 'Q', {1, 1, 0, 0}},
        ModifiedKeyCase{"ctrl Q trims", key::CONTROL, 'Q', {1, 1, 0, 0}}),
    test_support::CaseName());

TEST(KeyMap, GWithCtrlStillMovesTheGrid) {
    EditorWithTiles t;
    t.h.press_key(key::CONTROL);
    t.h.press_key('G');
    t.h.step();
    EXPECT_EQ(t.e().grid_pos, 1);
    EXPECT_EQ(t.e().members.back(), t.e().grid.get());
}

// The arrows move the selection over the 4 x 2 tileset, whatever modifier is held;
// several arrows in one step act in the order Up, Down, Left, Right.
TEST(KeyMap, ArrowsMoveTheSelection) {
    EditorWithTiles t;
    t.h.tap_key(key::RIGHT);
    EXPECT_EQ(t.e().current_tiles, (editor::Selection{{1}}));
    t.h.press_key(key::SHIFT);
    t.h.tap_key(key::DOWN);
    EXPECT_EQ(t.e().current_tiles, (editor::Selection{{5}}));
    t.h.release_key(key::SHIFT);
    t.h.press_key(key::UP);
    t.h.press_key(key::LEFT);
    t.h.step();
    EXPECT_EQ(t.e().current_tiles, (editor::Selection{{0}}));
}

TEST(KeyMap, OnceATilesetIsShownOnlyCtrlTAsksForAPicture) {
    test_support::RecordingFileDialogs dialogs;  // cancelled
    EditorWithTiles t(&dialogs);
    t.h.click(100, 100);
    t.h.tap_key('T');
    EXPECT_EQ(dialogs.open_calls, 0);
    t.h.press_key(key::CONTROL);
    t.h.tap_key('T');
    EXPECT_EQ(dialogs.open_calls, 1);
}

TEST(KeyMap, HeldLettersActOnlyOnTheirFreshPress) {
    EditorWithTiles t;
    put_one_tile(t.e(), 4, 0);
    t.h.press_key('W');
    t.h.step(5);
    EXPECT_EQ(t.e().tilemap_array.size(), 10u);
}

// Ctrl+S ends the step at the save command: the S of the combination must not also
// shift the map down.
TEST(KeyMap, SaveKeysDoNotAlsoShiftTheMapDown) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("talven_update_step_save_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path target = folder / "saved.json";
    std::filesystem::remove(target);
    test_support::RecordingFileDialogs dialogs;
    dialogs.save_answer = target.string();
    EditorWithTiles t(&dialogs);
    put_one_tile(t.e(), 4, 8);  // the last row is full: S would add a row at the top
    const editor::Map before = t.e().tilemap_array;

    // Ctrl+Shift+S always asks for the destination.
    t.h.press_key(key::CONTROL);
    t.h.press_key(key::SHIFT);
    t.h.press_key('S');
    t.h.step();
    EXPECT_EQ(dialogs.save_calls, 1);
    EXPECT_EQ(t.e().tilemap_array, before);
    EXPECT_TRUE(std::filesystem::exists(target));

    // Ctrl+S writes to the remembered path without asking.
    t.h.release_key('S');
    t.h.release_key(key::SHIFT);
    t.h.step();
    std::filesystem::remove(target);
    t.h.press_key('S');
    t.h.step();
    EXPECT_EQ(dialogs.save_calls, 1);
    EXPECT_EQ(t.e().tilemap_array, before);
    EXPECT_TRUE(std::filesystem::exists(target));
    std::filesystem::remove_all(folder);
}

// Before a tileset is shown only a left press and T do anything: they ask for a
// picture. Everything else leaves the editor as created.
struct GateInput {
    const char* name;
    std::vector<int> keys;  // held in this order, the last one freshly pressed
    int wheel;
};

class BeforeATileset : public testing::TestWithParam<GateInput> {};

TEST_P(BeforeATileset, InputDoesNothing) {
    const GateInput c = GetParam();
    test_support::RecordingFileDialogs dialogs;
    test_support::HeadlessEditor h(1280, 720, &dialogs);
    editor::PlayState* const editor_before = &h.editor();
    const std::vector<engine::Basic*> members = h.editor().members;
    h.move_mouse(480, 360);
    for (int k : c.keys) h.press_key(k);
    h.wheel(c.wheel);
    h.step(3);
    for (int k : c.keys) h.release_key(k);
    h.step(2);

    editor::PlayState& e = h.editor();
    EXPECT_EQ(&e, editor_before);
    EXPECT_EQ(e.tilemap_array, editor::Map(9, editor::TileRow(16, 0)));
    EXPECT_EQ(e.map_cam->zoom, 1.0);
    EXPECT_EQ(e.map_cam->scroll.x, 0);
    EXPECT_EQ(e.map_cam->scroll.y, 0);
    EXPECT_EQ(e.info_text->text(), "");
    EXPECT_EQ(e.members, members);
    EXPECT_EQ(e.grid_pos, -1);
    EXPECT_FALSE(e.tileset_loaded);
    EXPECT_TRUE(e.load_text->visible);
    EXPECT_FALSE(e.selection_box->visible);
    EXPECT_EQ(dialogs.open_calls, 0);
    EXPECT_EQ(dialogs.save_calls, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BeforeATileset,
    testing::Values(GateInput{"CtrlS", {key::CONTROL, 'S'}, 0}, GateInput{"CtrlO", {key::CONTROL, 'O'}, 0},
                    GateInput{"AltR", {key::ALT, 'R'}, 0}, GateInput{"Wheel", {}, 3},
                    GateInput{"Letters", {'W', 'S', 'A', 'D', 'Q', 'G'}, 0},
                    GateInput{"Arrows", {key::UP, key::DOWN, key::LEFT, key::RIGHT}, 0},
                    GateInput{"Space", {key::SPACE}, 0}),
    test_support::CaseName());

// A left press or T asks for a picture once; Ctrl+T too, since stage 3 takes it and
// the step ends before the Ctrl+T test. A cancelled dialog changes nothing.
struct LoadTrigger {
    const char* name;
    std::vector<int> keys;
    bool left;
};

class LoadBeforeATileset : public testing::TestWithParam<LoadTrigger> {};

TEST_P(LoadBeforeATileset, AsksForAPictureOnceAndACancelChangesNothing) {
    const LoadTrigger c = GetParam();
    test_support::RecordingFileDialogs dialogs;  // every dialog is cancelled
    test_support::HeadlessEditor h(1280, 720, &dialogs);
    h.move_mouse(480, 360);
    for (int k : c.keys) h.press_key(k);
    if (c.left) h.press_left();
    h.step();
    EXPECT_EQ(dialogs.open_calls, 1);
    h.step(3);
    EXPECT_EQ(dialogs.open_calls, 1);
    EXPECT_FALSE(h.editor().tileset_loaded);
    EXPECT_EQ(h.editor().status_text->text(), "");
    EXPECT_EQ(h.editor().tilemap_array, editor::Map(9, editor::TileRow(16, 0)));
}

TEST(LoadBeforeATileset, WithoutFileDialogsAPressChangesNothing) {
    test_support::HeadlessEditor h;  // no dialogs at all
    h.click(480, 360);
    h.tap_key('T');
    EXPECT_FALSE(h.editor().tileset_loaded);
    EXPECT_EQ(h.editor().sub_state(), nullptr);
    EXPECT_EQ(h.editor().status_text->text(), "");
}

INSTANTIATE_TEST_SUITE_P(Triggers, LoadBeforeATileset,
                         testing::Values(LoadTrigger{"LeftButton", {}, true}, LoadTrigger{"T", {'T'}, false},
                                         LoadTrigger{"CtrlT", {key::CONTROL, 'T'}, false},
                                         LoadTrigger{"SpaceAndLeft", {key::SPACE}, true}),
                         test_support::CaseName());

}  // namespace

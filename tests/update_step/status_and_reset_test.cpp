// The status line's countdown, and resetting the editor with Alt+R.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editor/dialogs/tile_dimensions_dialog.h"
#include "support/editor_fixtures.h"

namespace {

using test_support::EditorWithTiles;
using test_support::HeadlessEditor;
namespace key = engine::key;

// Steps until the status line is empty; -1 when it is still shown after `limit`.
int steps_until_cleared(HeadlessEditor& h, int limit = 2000) {
    // Counting starts at 1, so the result is the number of steps taken including the one that
    // emptied the line; 600 means the 600th step after the message.
    for (int n = 1; n <= limit; ++n) {
        h.step();
        if (h.editor().status_text->text().empty()) return n;
    }
    // Returning -1 after limit steps makes a countdown that never ends fail the comparison instead
    // of looping for ever.
    return -1;
}

// The message is set outside a step, so the count starts with the next step and the line must be
// empty after exactly 600 of them, not 599.
TEST(StatusLine, IsClearedByThe600thEditorStep) {
    EditorWithTiles t;
    t.e().set_status("LOADED TILESET: tiles.png");
    EXPECT_EQ(t.e().status_text->text(), "LOADED TILESET: tiles.png");
    EXPECT_EQ(steps_until_cleared(t.h), 600);
}

TEST(StatusLine, CountsDownAlsoBeforeATilesetIsShown) {
    HeadlessEditor h;
    h.editor().set_status("LOADED MAP: a.json");
    EXPECT_EQ(steps_until_cleared(h), 600);
}

TEST(StatusLine, ANewMessageStartsTheFiveSecondsAfresh) {
    EditorWithTiles t;
    t.e().set_status("first");
    t.h.step(400);
    // After 400 of its 600 steps "first" is replaced, and "second" still needs a full 600, so
    // set_status restarts the countdown rather than keeping the old one.
    t.e().set_status("second");
    EXPECT_EQ(steps_until_cleared(t.h), 600);
}

TEST(StatusLine, StandsStillWhileASubStateIsOpen) {
    EditorWithTiles t;
    t.e().set_status("LOADED TILESET: tiles.png");
    t.h.step(100);
    // Requested outside the editor's update: the editor still runs in the next step,
    // and the sub-state opens when that update returns.
    auto dialog = std::make_unique<engine::State>();
    engine::State* const open = dialog.get();
    t.e().open_sub_state(std::move(dialog));
    t.h.step();
    ASSERT_EQ(t.e().sub_state(), open);
    // status_timer is compared for exact equality, so any time subtracted during the 1000 steps
    // with the sub-state open would show.
    const double timer = t.e().status_timer;
    t.h.step(1000);
    EXPECT_EQ(t.e().status_timer, timer);
    EXPECT_EQ(t.e().status_text->text(), "LOADED TILESET: tiles.png");
    // The close takes effect in the next step, which updates neither of the two.
    open->close();
    // The 100 steps before the sub-state plus the step in which it opened make the 101 counted
    // below.
    t.h.step();
    EXPECT_EQ(t.e().sub_state(), nullptr);
    EXPECT_EQ(t.e().status_timer, timer);
    // 101 editor steps counted so far.
    EXPECT_EQ(steps_until_cleared(t.h), 499);
}

// The whole road: the picture dialog, the tile-size dialog opened over the editor
// with the message set, then closed by its OK.
TEST(StatusLine, TheTilesetMessageStaysWhileTheTileSizeDialogIsOpenAndFor600StepsAfter) {
    test_support::RecordingFileDialogs dialogs;
    // The dialogs answer the picture request with this file, so the click over the map view opens
    // it and then the tile-size dialog.
    dialogs.open_answer = std::vector<std::string>{std::string(TALVEN_SOURCE_DIR) + "/tests/data/pictures/rgba8.png"};
    HeadlessEditor h(1280, 720, &dialogs);
    h.click(480, 360);
    auto* dialog = dynamic_cast<editor::TileDimensionsDialog*>(h.editor().sub_state());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(h.editor().status_text->text(), "LOADED TILESET: rgba8.png");
    // 2000 steps is more than three full countdowns, so the message still shown proves the timer
    // does not run while the tile-size dialog is open.
    h.step(2000);
    EXPECT_EQ(h.editor().status_text->text(), "LOADED TILESET: rgba8.png");
    // exit marks the tileset as loaded at once, but the dialog leaves the sub-state only in the
    // next step.
    dialog->exit();
    EXPECT_TRUE(h.editor().tileset_loaded);
    h.step();  // the close: neither the editor nor the dialog is updated
    EXPECT_EQ(h.editor().sub_state(), nullptr);
    // The countdown starts after the close step, so a full 600 steps remain.
    EXPECT_EQ(steps_until_cleared(h), 600);
}

TEST(Reset, AltRGivesAFreshEditorAtTheNextStep) {
    EditorWithTiles t;
    editor::PlayState* const old_editor = &t.e();
    t.e().tilemap_array[1][1] = 3;
    t.e().tile_size.set(32, 32);
    t.e().update_tilemap();
    t.e().set_status("LOADED TILESET: tiles.png");
    t.h.wheel(4);
    t.h.step();
    t.e().map_cam->scroll.set(40, -30);
    t.h.press_key('G');
    t.h.step();

    t.h.press_key(key::ALT);
    t.h.press_key('R');
    // This step takes the Alt+R press, yet PlayState::i still points at the old editor until the
    // following step swaps it.
    t.h.step();
    EXPECT_EQ(editor::PlayState::i, old_editor);  // switched only at the next step
    t.h.release_key('R');
    t.h.release_key(key::ALT);
    // Each field below is checked against the values of a newly made editor: a 16 x 9 empty map,
    // 16-pixel tiles, zoom 1, no scroll, no tileset and grid_pos -1.
    t.h.step();

    editor::PlayState& e = t.e();
    EXPECT_NE(&e, old_editor);
    EXPECT_EQ(e.tilemap_array, editor::Map(9, editor::TileRow(16, 0)));
    EXPECT_EQ(e.tilemap_width, 16);
    EXPECT_EQ(e.tilemap_height, 9);
    EXPECT_EQ(e.tile_size.x, 16);
    EXPECT_EQ(e.tile_size.y, 16);
    EXPECT_EQ(e.map_cam->zoom, 1.0);
    EXPECT_EQ(e.map_cam->scroll.x, 0);
    EXPECT_EQ(e.map_cam->scroll.y, 0);
    EXPECT_FALSE(e.tileset_loaded);
    EXPECT_FALSE(e.tileset_file.has_value());
    EXPECT_TRUE(e.load_text->visible);
    EXPECT_FALSE(e.selection_box->visible);
    EXPECT_EQ(e.current_tiles, (editor::Selection{{0}}));
    EXPECT_EQ(e.grid_pos, -1);
    EXPECT_EQ(e.members.front(), e.grid.get());
    EXPECT_EQ(e.info_text->text(), "");
    EXPECT_EQ(e.status_text->text(), "");
    EXPECT_EQ(t.h.game().cameras.list().size(), 5u);
}

TEST(Reset, TheRememberedMapPathStillAppliesToTheNextSave) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("talven_reset_save_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path target = folder / "kept.json";
    test_support::RecordingFileDialogs dialogs;
    dialogs.save_answer = target.string();
    EditorWithTiles t(&dialogs);
    t.h.press_key(key::CONTROL);
    t.h.press_key(key::SHIFT);
    // Ctrl+Shift+S asks the dialogs for a path, writes there and remembers it.
    t.h.tap_key('S');
    t.h.release_key(key::SHIFT);
    t.h.release_key(key::CONTROL);
    ASSERT_EQ(dialogs.save_calls, 1);
    t.h.press_key(key::ALT);
    t.h.tap_key('R');
    t.h.release_key(key::ALT);
    // The fresh editor has no tileset shown, and input does nothing until one is, so Ctrl+S would
    // be ignored without this.
    test_support::show_tileset(t.h, test_support::solid_tiles());
    t.e().tilemap_array[2][2] = 6;
    // Removing the file first means the file read below can only come from the save that follows.
    std::filesystem::remove(target);
    t.h.press_key(key::CONTROL);
    t.h.tap_key('S');
    // The count stays at 1: the path remembered before the reset is used without asking again.
    EXPECT_EQ(dialogs.save_calls, 1);
    std::ifstream in(target);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Row 2 begins [0,0,6,0, only if the tile placed after the reset was written, not the map
    // saved earlier.
    EXPECT_NE(text.find("[0,0,6,0,"), std::string::npos) << text;
    std::filesystem::remove_all(folder);
}

TEST(Reset, IsLostDuringAPan) {
    EditorWithTiles t;
    editor::PlayState* const old_editor = &t.e();
    t.h.press_key(key::SPACE);
    t.h.press_left();
    t.h.step();
    t.h.press_key(key::ALT);
    t.h.press_key('R');
    // Space plus a left press started a pan in the previous step; two steps with Alt+R held still
    // leave the same editor object in place.
    t.h.step(2);
    EXPECT_EQ(&t.e(), old_editor);
}

}  // namespace

// The tile-size dialog: its layout, the arrow keys, OK, and the exact steps in
// which it opens and closes over the editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_screen.h"
#include "editor/selection_box.h"
#include "editor/tilemap.h"
#include "editor/tileset.h"
#include "engine/text.h"
#include "support/named_cases.h"

namespace {

using test_support::PrintTo;

using dialog_test::DialogScreen;
using dialog_test::solid_picture;
using editor::TileDimensionsDialog;
namespace key = engine::key;

TEST(DialogLayout, PanelPromptSlidersAndButtonIn1280By720) {
    DialogScreen screen;
    TileDimensionsDialog& d = screen.open(solid_picture(64, 64));
    EXPECT_EQ(d.bg_color, 0x80000000u);
    EXPECT_FALSE(d.persistent_update);
    EXPECT_EQ(d.width, 16);
    EXPECT_EQ(d.height, 16);
    ASSERT_EQ(d.members.size(), 5u);

    auto* panel = dynamic_cast<engine::Sprite*>(d.members[0]);
    ASSERT_NE(panel, nullptr);
    EXPECT_DOUBLE_EQ(panel->x, 496);
    EXPECT_DOUBLE_EQ(panel->y, 270);
    EXPECT_EQ(panel->frame_width(), 288);
    EXPECT_EQ(panel->frame_height(), 180);
    EXPECT_EQ(panel->pixels().at(0, 0), 0xFF363543u);

    auto* prompt = dynamic_cast<engine::Text*>(d.members[1]);
    ASSERT_NE(prompt, nullptr);
    const std::string text = prompt->text();
    EXPECT_EQ(text, "Please input the size of the tiles in your tileset, then press \"OK\".\n\n"
                    "Use Arrow Keys for fine-tuning!");
    EXPECT_EQ(text.size(), 101u);
    EXPECT_DOUBLE_EQ(prompt->field_width(), 200);
    EXPECT_DOUBLE_EQ(prompt->x, 540);
    // Centred while one empty line high, then 64 pixels up.
    const engine::Text empty_line(0, 0, 200);
    EXPECT_DOUBLE_EQ(prompt->y, (720 - empty_line.height) / 2 - 64);
    EXPECT_GT(prompt->lines().size(), 3u);  // the first sentence wraps
    EXPECT_EQ(prompt->lines().back(), "Use Arrow Keys for fine-tuning!");

    EXPECT_EQ(d.members[2], d.width_slider.get());
    EXPECT_EQ(d.members[3], d.height_slider.get());
    EXPECT_EQ(d.width_slider->label.text(), "width");
    EXPECT_EQ(d.height_slider->label.text(), "height");
    EXPECT_DOUBLE_EQ(d.width_slider->track.x, 576);
    EXPECT_DOUBLE_EQ(d.width_slider->track.y, 362);
    EXPECT_DOUBLE_EQ(d.height_slider->track.y, 378);
    EXPECT_DOUBLE_EQ(d.height_slider->label.y, 376);

    auto* ok = dynamic_cast<engine::Button*>(d.members[4]);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->label().text(), "OK");
    EXPECT_DOUBLE_EQ(ok->x, 600);
    EXPECT_DOUBLE_EQ(ok->y, 414);

    for (engine::Basic* m : d.members) EXPECT_TRUE(m->cameras.empty());
    EXPECT_TRUE(d.cameras.empty());
}

struct SizeCase {
    std::string name;
    std::vector<std::vector<int>> key_steps;  // the arrows freshly pressed in each step
    int width, height;
};

class DialogSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(DialogSizes, ArrowsSetTheSizeThatOkStores) {
    const SizeCase& c = GetParam();
    DialogScreen screen;
    auto picture = solid_picture(256, 256);
    TileDimensionsDialog& d = screen.open(picture);
    for (const auto& keys : c.key_steps) screen.press_together(keys);
    EXPECT_EQ(d.width, c.width);
    EXPECT_EQ(d.height, c.height);
    // Nothing reaches the editor before OK.
    EXPECT_DOUBLE_EQ(screen.e().tile_size.x, 16);
    EXPECT_DOUBLE_EQ(screen.e().tile_size.y, 16);
    EXPECT_FALSE(screen.e().tileset_loaded);

    screen.click_ok();
    editor::PlayState& e = screen.e();
    EXPECT_DOUBLE_EQ(e.tile_size.x, c.width);
    EXPECT_DOUBLE_EQ(e.tile_size.y, c.height);
    EXPECT_TRUE(e.tileset_loaded);
    EXPECT_EQ(e.tileset->shared_pixels(), picture);
    EXPECT_EQ(e.tileset_width_in_tiles, 256 / c.width);
    EXPECT_EQ(e.tileset_height_in_tiles, 256 / c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogSizes,
    testing::Values(SizeCase{"Untouched", {}, 16, 16},
                    SizeCase{"ThreeUpsAndOneLeft", {{key::UP}, {key::UP}, {key::UP}, {key::LEFT}}, 15, 19},
                    SizeCase{"UpAndRightInOneStep", {{key::UP, key::RIGHT}}, 17, 17},
                    SizeCase{"AllFourInOneStep", {{key::UP, key::DOWN, key::LEFT, key::RIGHT}}, 16, 16},
                    SizeCase{"TwoHundredDowns", std::vector<std::vector<int>>(200, {key::DOWN}), 16, 1},
                    SizeCase{"TwoHundredRights", std::vector<std::vector<int>>(200, {key::RIGHT}), 128, 16}),
    test_support::CaseName());

TEST(DialogKeys, AHeldArrowMovesOneStep) {
    DialogScreen screen;
    TileDimensionsDialog& d = screen.open(solid_picture(64, 64));
    screen.h.press_key(key::UP);
    screen.h.step(10);
    EXPECT_EQ(d.height, 17);
}

// The editor's update step counts the status line down by one step's time, so
// the status timer tells which steps ran the editor.
TEST(DialogLifecycle, OpensClosesAndHandsBackToTheEditorAtTheRightSteps) {
    DialogScreen screen;
    editor::PlayState& e = screen.e();
    e.status_timer = 100;
    auto editor_ran = [&, last = 100.0]() mutable {
        const bool ran = e.status_timer < last;
        last = e.status_timer;
        return ran;
    };

    TileDimensionsDialog& d = screen.open(solid_picture(64, 64));
    EXPECT_TRUE(editor_ran());  // the step that opens it still runs the editor
    EXPECT_EQ(e.sub_state(), &d);
    EXPECT_EQ(d.width_slider->value.text(), "");  // the dialog is not updated in that step

    screen.h.step();
    EXPECT_FALSE(editor_ran());
    EXPECT_EQ(d.width_slider->value.text(), "16");

    const engine::Point ok = screen.ok_centre();
    screen.h.move_mouse(static_cast<int>(ok.x), static_cast<int>(ok.y));
    screen.h.press_left();
    screen.h.step();
    EXPECT_FALSE(e.tileset_loaded);  // a press alone is no click
    screen.h.release_left();
    screen.h.step();
    EXPECT_FALSE(editor_ran());
    EXPECT_TRUE(e.tileset_loaded);  // OK shows the tileset at once...
    EXPECT_EQ(e.sub_state(), &d);   // ...and only asks to close

    screen.h.step();
    EXPECT_FALSE(editor_ran());  // the closing step updates nobody
    EXPECT_EQ(e.sub_state(), nullptr);

    screen.h.step();
    EXPECT_TRUE(editor_ran());
}

// An editor with a tileset, a tile 7 on the map cell under the OK button's left
// part, and a status message, before the second load opens the dialog.
class DialogOverLoadedEditor : public testing::Test {
protected:
    static constexpr int kCellX = 15, kCellY = 8;  // under (605, 424) on the 16 x 9 map

    DialogOverLoadedEditor() {
        editor::PlayState& e = screen.e();
        e.show_tileset(solid_picture(256, 256));
        e.tilemap_array[kCellY][kCellX] = 7;
        e.update_tilemap();
        e.select_tiles({{3}});
        e.set_status("LOADED TILESET: second.png");
        screen.h.step();
        status_timer = e.status_timer;
        dialog = &screen.open(solid_picture(128, 128));
        status_timer = e.status_timer;
    }

    int map_cell() { return screen.e().tilemap_array[kCellY][kCellX]; }

    DialogScreen screen;
    TileDimensionsDialog* dialog = nullptr;
    double status_timer = 0;
};

TEST_F(DialogOverLoadedEditor, TheOkClickDoesNotPaintTheMapUnderTheButton) {
    screen.h.step();
    screen.click_ok(-35);  // at (605, 424), over the map's last cell
    screen.h.step(5);
    EXPECT_EQ(screen.e().sub_state(), nullptr);
    EXPECT_EQ(map_cell(), 7);  // painting would have put the Selection [[0]] there
    EXPECT_EQ(screen.e().current_tiles, (editor::Selection{{0}}));
}

TEST_F(DialogOverLoadedEditor, TheEditorsInputMapDoesNothingWhileOpen) {
    editor::PlayState& e = screen.e();
    const int grid_pos = e.grid_pos;
    screen.h.click(360, 296);  // would stamp the Selection [[3]] on the map's first cell
    screen.h.tap_key('G');
    screen.h.tap_key('W');
    screen.h.tap_key(key::RIGHT);  // moves the width slider, not the Selection
    screen.h.wheel(3);
    screen.h.step(2);
    screen.h.press_key(key::CONTROL);
    screen.h.tap_key('S');
    screen.h.release_key(key::CONTROL);
    screen.h.step(700);

    EXPECT_EQ(e.sub_state(), dialog);
    EXPECT_EQ(e.tilemap_array[0][0], 0);
    EXPECT_EQ(map_cell(), 7);
    EXPECT_EQ(e.grid_pos, grid_pos);
    EXPECT_EQ(e.tilemap_array.size(), 9u);
    EXPECT_DOUBLE_EQ(e.map_cam->zoom, 1);
    EXPECT_EQ(e.current_tiles, (editor::Selection{{3}}));
    EXPECT_EQ(e.status_text->text(), "LOADED TILESET: second.png");
    EXPECT_DOUBLE_EQ(e.status_timer, status_timer);
    EXPECT_EQ(dialog->width, 17);
}

TEST_F(DialogOverLoadedEditor, SizeChangesReachTheTilesetOnlyThroughOk) {
    editor::PlayState& e = screen.e();
    screen.press_together({key::DOWN, key::LEFT});
    screen.press_together({key::DOWN, key::LEFT});
    EXPECT_DOUBLE_EQ(e.tile_size.x, 16);
    EXPECT_EQ(e.tileset_width_in_tiles, 16);
    EXPECT_EQ(e.tileset->frame_width(), 256);
    EXPECT_EQ(e.tilemap->tile_width, 16);

    screen.click_ok();
    EXPECT_DOUBLE_EQ(e.tile_size.x, 14);
    EXPECT_DOUBLE_EQ(e.tile_size.y, 14);
    EXPECT_EQ(e.tileset_width_in_tiles, 128 / 14);
    EXPECT_EQ(e.tileset->frame_width(), 128);
    EXPECT_EQ(e.tilemap->tile_width, 14);
    EXPECT_EQ(map_cell(), 7);  // the map's ids stay and now name the new picture's tiles
}

TEST_F(DialogOverLoadedEditor, OkAnswersOnTheCopyInAPannedMapView) {
    // Panned 100 pixels left before the dialog opened: the map view's copy of the
    // button stands 100 pixels right of the one on top.
    screen.e().map_cam->scroll.set(-100, 0);
    screen.h.step();
    screen.click_ok(100);
    EXPECT_EQ(screen.e().tileset->frame_width(), 128);
    screen.h.step();
    EXPECT_EQ(screen.e().sub_state(), nullptr);
}

}  // namespace

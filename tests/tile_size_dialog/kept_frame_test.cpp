// With the dialog open the whole frame is kept as one picture. Whatever changes,
// through input or by itself, every frame drawn from it shows exactly what drawing
// the frame afresh shows; a frame in which nothing changed composes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dialog_screen.h"
#include "support/named_cases.h"

namespace {

using dialog_test::DialogScreen;
using dialog_test::solid_picture;
using test_support::HeadlessEditor;

// Draws the frame from the kept picture, then afresh on the same canvas without
// letting the kept picture go, and counts the pixels in which the two differ.
int pixels_unlike_afresh(HeadlessEditor& h) {
    h.game().keeps_frames = true;
    h.draw();
    const std::vector<uint32_t> kept = h.canvas().pixels();
    h.canvas().clear(0xFF000001);
    h.game().draw_afresh(h.canvas().renderer());
    const std::vector<uint32_t> afresh = h.canvas().pixels();
    int unlike = 0;
    for (size_t i = 0; i < kept.size(); ++i) unlike += kept[i] != afresh[i];
    return unlike;
}

uint64_t compositions(HeadlessEditor& h) { return h.game().kept_frame().compositions(); }

// One step of a session: the input given before it, if any.
struct Step {
    const char* name;
    std::function<void(HeadlessEditor&)> input;
};

void nothing(HeadlessEditor&) {}

// Both knobs dragged, the arrow keys, the OK button hovered and pressed, and the
// steps with no input after each: the number of a slider changes one step after
// the knob, in a step whose input is the same as the step before.
std::vector<Step> session() {
    using engine::key::DOWN, engine::key::LEFT, engine::key::RIGHT, engine::key::UP;
    return {
        {"the first update: the numbers appear", nothing},
        {"nothing", nothing},
        {"pointer onto the width knob", [](HeadlessEditor& h) { h.move_mouse(594, 364); }},
        {"left pressed on the width knob", [](HeadlessEditor& h) { h.press_left(); }},
        {"width knob dragged right", [](HeadlessEditor& h) { h.move_mouse(640, 364); }},
        {"held still", nothing},
        {"held still again", nothing},
        {"dragged right and off the track", [](HeadlessEditor& h) { h.move_mouse(700, 300); }},
        {"dragged far left", [](HeadlessEditor& h) { h.move_mouse(100, 300); }},
        {"let go", [](HeadlessEditor& h) { h.release_left(); }},
        {"nothing after letting go", nothing},
        {"pointer onto the height knob", [](HeadlessEditor& h) { h.move_mouse(594, 380); }},
        {"left pressed on the height knob", [](HeadlessEditor& h) { h.press_left(); }},
        {"height knob dragged right", [](HeadlessEditor& h) { h.move_mouse(660, 380); }},
        {"let go of the height knob", [](HeadlessEditor& h) { h.release_left(); }},
        {"nothing after the height drag", nothing},
        {"Up pressed", [](HeadlessEditor& h) { h.press_key(UP); }},
        {"Up held", nothing},
        {"Up released", [](HeadlessEditor& h) { h.release_key(UP); }},
        {"Right and Down tapped within one step",
         [](HeadlessEditor& h) {
             h.press_key(RIGHT), h.release_key(RIGHT);
             h.press_key(DOWN), h.release_key(DOWN);
         }},
        {"the step after the tap", nothing},
        {"nothing after the tap", nothing},
        {"Left pressed", [](HeadlessEditor& h) { h.press_key(LEFT); }},
        {"Left released", [](HeadlessEditor& h) { h.release_key(LEFT); }},
        {"pointer over OK", [](HeadlessEditor& h) { h.move_mouse(640, 424); }},
        {"nothing over OK", nothing},
        {"pointer off OK", [](HeadlessEditor& h) { h.move_mouse(840, 424); }},
        {"pointer back over OK", [](HeadlessEditor& h) { h.move_mouse(640, 424); }},
        {"wheel turned", [](HeadlessEditor& h) { h.wheel(1); }},
        {"left pressed over OK", [](HeadlessEditor& h) { h.press_left(); }},
        {"held over OK", nothing},
        {"released over OK: the tileset shows under the closing dialog", [](HeadlessEditor& h) { h.release_left(); }},
        {"the dialog closes", nothing},
        {"the editor again", nothing},
    };
}

TEST(DialogKeptFrameSession, EveryFrameShowsWhatDrawingAfreshShows) {
    DialogScreen screen;
    screen.open(solid_picture(64, 64));
    EXPECT_EQ(pixels_unlike_afresh(screen.h), 0) << "the dialog just opened, not yet updated";
    for (const Step& step : session()) {
        step.input(screen.h);
        screen.h.step();
        EXPECT_EQ(pixels_unlike_afresh(screen.h), 0) << step.name;
    }
    EXPECT_EQ(screen.dialog(), nullptr);
    EXPECT_EQ(screen.e().tile_size.x, 1);  // dragged to the left end, then Right and Left
}

class DialogKeptFrame : public testing::Test {
protected:
    DialogKeptFrame() {
        screen.open(solid_picture(64, 64));
        screen.h.step();
    }
    editor::TileDimensionsDialog& dialog() { return *screen.dialog(); }

    DialogScreen screen;
};

TEST_F(DialogKeptFrame, IdleFramesComposeNothingAndAChangeComposesOnce) {
    HeadlessEditor& h = screen.h;
    pixels_unlike_afresh(h);
    const uint64_t composed = compositions(h);
    for (int i = 0; i < 10; ++i) {
        h.step();
        EXPECT_EQ(pixels_unlike_afresh(h), 0);
    }
    EXPECT_EQ(compositions(h), composed);

    dialog().width_slider->ball.x += 3;
    EXPECT_EQ(pixels_unlike_afresh(h), 0);
    EXPECT_EQ(pixels_unlike_afresh(h), 0);
    EXPECT_EQ(compositions(h), composed + 1);
}

TEST_F(DialogKeptFrame, AcrossAFocusLossAndReturn) {
    HeadlessEditor& h = screen.h;
    h.move_mouse(594, 364);  // the width knob held, Up held
    h.press_left();
    h.press_key(engine::key::UP);
    h.step();
    h.move_mouse(620, 364);
    h.step();
    EXPECT_EQ(pixels_unlike_afresh(h), 0);

    h.game().focus_lost();
    EXPECT_EQ(pixels_unlike_afresh(h), 0) << "focus lost";
    h.game().focus_gained();
    EXPECT_EQ(pixels_unlike_afresh(h), 0) << "focus back";
    for (int i = 0; i < 3; ++i) {
        h.step();
        EXPECT_EQ(pixels_unlike_afresh(h), 0) << "step " << i << " after the focus came back";
    }
    h.move_mouse(680, 364);  // the knob was let go with the focus
    h.step();
    EXPECT_EQ(pixels_unlike_afresh(h), 0);
    EXPECT_EQ(dialog().width, 43);
}

TEST_F(DialogKeptFrame, AnotherDialogOpenedBetweenTwoFrames) {
    HeadlessEditor& h = screen.h;
    h.tap_key(engine::key::RIGHT);
    h.step();
    EXPECT_EQ(pixels_unlike_afresh(h), 0);

    screen.click_ok();
    h.step();
    ASSERT_EQ(screen.dialog(), nullptr);
    screen.open(solid_picture(64, 64));
    EXPECT_EQ(pixels_unlike_afresh(h), 0) << "the new dialog not yet updated";
    h.step();
    EXPECT_EQ(pixels_unlike_afresh(h), 0);
}

// What a frame under the dialog shows, changed by no input at all: in the dialog
// or in the editor under it (a tileset shown, one cell painted), between two
// frames, then a step with no input.
struct Change {
    const char* name;
    std::function<void(editor::PlayState&, editor::TileDimensionsDialog&)> make;
};
using test_support::PrintTo;

class DialogKeptFrameChange : public testing::TestWithParam<Change> {
protected:
    DialogKeptFrameChange() {
        test_support::show_tileset(screen.h, test_support::solid_tiles());
        screen.e().paint_to_array(screen.e().tilemap_array, {{3}}, 2, 2);
        screen.e().update_tilemap();
        screen.h.step();
        screen.open(solid_picture(64, 64));
        screen.h.step();
    }
    DialogScreen screen;
};

TEST_P(DialogKeptFrameChange, ShowsInTheNextFrame) {
    HeadlessEditor& h = screen.h;
    ASSERT_EQ(pixels_unlike_afresh(h), 0);
    const std::vector<uint32_t> before = h.canvas().pixels();
    const uint64_t composed = compositions(h);
    GetParam().make(screen.e(), *screen.dialog());
    EXPECT_EQ(pixels_unlike_afresh(h), 0);
    EXPECT_EQ(compositions(h), composed + 1) << "the frame is not kept";
    EXPECT_NE(h.canvas().pixels(), before) << "the change shows nothing";
    h.step();
    EXPECT_EQ(pixels_unlike_afresh(h), 0) << "after a step with no input";
}

using P = editor::PlayState;
using D = editor::TileDimensionsDialog;

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogKeptFrameChange,
    testing::Values(
        Change{"a number rewritten", [](P&, D& d) { d.width_slider->value.set_text("99"); }},
        Change{"a caption reformatted",
               [](P&, D& d) { d.height_slider->label.set_format(8, 0xFFFF0000, engine::TextAlign::Left); }},
        Change{"a knob moved", [](P&, D& d) { d.width_slider->ball.x += 5; }},
        Change{"a track hidden", [](P&, D& d) { d.width_slider->track.visible = false; }},
        Change{"a knob faded", [](P&, D& d) { d.height_slider->ball.alpha = 0.4; }},
        Change{"a track scaled", [](P&, D& d) { d.width_slider->track.scale.set(0.5, 2); }},
        Change{"a caption offset", [](P&, D& d) { d.width_slider->label.offset.x = 10; }},
        Change{"a slider gone from existence", [](P&, D& d) { d.height_slider->exists = false; }},
        Change{"a slider removed", [](P&, D& d) { d.remove(d.width_slider.get()); }},
        Change{"a slider drawn in the map view alone", [](P& e, D& d) { d.width_slider->cameras = {e.map_cam}; }},
        Change{"the backdrop darker", [](P&, D& d) { d.bg_color = 0xC0000000; }},
        Change{"the dialog hidden", [](P&, D& d) { d.visible = false; }},
        Change{"a map cell painted",
               [](P& e, D&) {
                   e.paint_to_array(e.tilemap_array, {{5}}, 4, 3);
                   e.update_tilemap();
               }},
        Change{"the map layer moved", [](P& e, D&) { e.tilemap->x += 8; }},
        Change{"the grid opaque", [](P& e, D&) { e.grid->set_alpha(1.0); }},
        Change{"the grid above the map layer", [](P& e, D&) { e.swap_grid(); }},
        Change{"the selection outline redrawn", [](P& e, D&) { e.select_tiles({{0, 1}, {4, 5}}); }},
        Change{"the tileset's hit box narrowed", [](P& e, D&) { e.tileset->width -= 40; }},
        Change{"the tileset picture", [](P& e, D&) { e.show_tileset(test_support::solid_tiles(8, 8, 4)); }},
        Change{"the status line", [](P& e, D&) { e.set_status("SAVED"); }},
        Change{"the map view scrolled", [](P& e, D&) { e.map_cam->scroll.x += 24; }},
        Change{"the map view zoomed", [](P& e, D&) { e.map_cam->zoom = 1.5; }},
        Change{"a view background changed", [](P& e, D&) { e.tileset_cam->bg_color = 0xFF402020; }},
        Change{"a view moved", [](P& e, D&) { e.object_palette_cam->y += 40; }}),
    test_support::CaseName());

}  // namespace

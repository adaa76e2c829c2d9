// The dialog across a focus change: a release made in another window, which the
// dialog never sees, ends a knob drag and a hold on OK as a seen release does.
#include <gtest/gtest.h>

#include "dialog_screen.h"

namespace {

using dialog_test::DialogScreen;
using dialog_test::solid_picture;

class DialogAcrossAFocusChange : public testing::Test {
protected:
    DialogAcrossAFocusChange() : dialog(screen.open(solid_picture(64, 64))) { screen.h.step(); }

    // The button goes up in another window: the dialog sees the focus leave and return.
    void release_elsewhere() {
        screen.h.game().focus_lost();
        screen.h.game().focus_gained();
        screen.h.step();
    }

    DialogScreen screen;
    editor::TileDimensionsDialog& dialog;
};

TEST_F(DialogAcrossAFocusChange, TheKnobStaysWhereTheDragLeftIt) {
    test_support::HeadlessEditor& h = screen.h;
    h.move_mouse(594, 364);  // on the width knob
    h.press_left();
    h.step();
    h.move_mouse(597, 364);
    h.step();
    ASSERT_EQ(dialog.width, 20);
    release_elsewhere();

    h.move_mouse(700, 300);  // no button held: the knob must not follow
    h.step(3);
    EXPECT_EQ(dialog.width, 20);
    screen.click_ok();
    EXPECT_EQ(screen.e().tile_size.x, 20);
}

TEST_F(DialogAcrossAFocusChange, AHoldOnOkEndsSoALaterReleaseOverItDoesNotClick) {
    test_support::HeadlessEditor& h = screen.h;
    const engine::Point ok = screen.ok_centre();
    h.move_mouse(static_cast<int>(ok.x), static_cast<int>(ok.y));
    h.press_left();
    h.step();
    release_elsewhere();

    h.move_mouse(100, 100);  // a press away from OK, released over it
    h.press_left();
    h.step();
    h.move_mouse(static_cast<int>(ok.x), static_cast<int>(ok.y));
    h.step();
    h.release_left();
    h.step(2);
    EXPECT_EQ(screen.dialog(), &dialog);  // still open
}

}  // namespace

// The slider: its layout, `add_to`, and dragging the knob with the real mouse
// through the tile-size dialog's width slider (anchor (640, 360), start 16).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_screen.h"
#include "editor/dialogs/slide.h"
#include "support/named_cases.h"

namespace {

using test_support::PrintTo;

using dialog_test::DialogScreen;
using editor::Slide;

TEST(SlideLayout, AnchoredAt640By360WithStart16) {
    DialogScreen screen;  // the font for the texts
    Slide slide(640, 360, "width", 16, nullptr);
    EXPECT_DOUBLE_EQ(slide.track.x, 576);
    EXPECT_DOUBLE_EQ(slide.track.y, 362);
    EXPECT_EQ(slide.track.frame_width(), 134);  // x 576 to 709
    EXPECT_EQ(slide.track.frame_height(), 8);   // y 362 to 369
    EXPECT_EQ(slide.track.pixels().at(0, 0), 0xFF1E2028u);
    EXPECT_DOUBLE_EQ(slide.ball.x, 592);
    EXPECT_DOUBLE_EQ(slide.ball.y, 362);
    EXPECT_EQ(slide.ball.frame_width(), 5);
    EXPECT_EQ(slide.ball.frame_height(), 6);
    EXPECT_EQ(slide.ball.pixels().at(0, 0), 0xFFB4A895u);
    EXPECT_EQ(slide.min_pos, 577);
    EXPECT_EQ(slide.max_pos, 704);
    EXPECT_EQ(slide.val, 16);
    EXPECT_FALSE(slide.clicked);

    EXPECT_DOUBLE_EQ(slide.label.x, 468);
    EXPECT_DOUBLE_EQ(slide.label.y, 360);
    EXPECT_DOUBLE_EQ(slide.label.field_width(), 100);
    EXPECT_EQ(slide.label.text(), "width");
    EXPECT_DOUBLE_EQ(slide.value.x, 714);
    EXPECT_DOUBLE_EQ(slide.value.y, 360);
    EXPECT_EQ(slide.value.text(), "");

    std::vector<engine::Basic*> order{&slide.label, &slide.value, &slide.track, &slide.ball};
    EXPECT_EQ(slide.members, order);  // the knob is drawn over the track
    for (engine::Basic* part : order) EXPECT_TRUE(part->cameras.empty());
    EXPECT_TRUE(slide.cameras.empty());
}

struct AddToCase {
    std::string name;
    double anchor_x;
    int start;
    std::vector<int> deltas;
    double knob_x;
    std::vector<int> reported;  // one report per call, at a limit too
};

class SlideAddTo : public testing::TestWithParam<AddToCase> {};

TEST_P(SlideAddTo, MovesTheKnobWithinItsLimitsAndReportsEveryCall) {
    const AddToCase& c = GetParam();
    DialogScreen screen;
    std::vector<int> reported;
    Slide slide(c.anchor_x, 360, "width", c.start, [&](int v) { reported.push_back(v); });
    for (int d : c.deltas) slide.add_to(d);
    EXPECT_DOUBLE_EQ(slide.ball.x, c.knob_x);
    EXPECT_EQ(reported, c.reported);
    EXPECT_EQ(slide.val, c.reported.back());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlideAddTo,
    testing::Values(AddToCase{"PlusOne", 640, 16, {1}, 593, {17}},
                    AddToCase{"MinusOne", 640, 16, {-1}, 591, {15}},
                    AddToCase{"Plus200", 640, 16, {200}, 704, {128}},
                    AddToCase{"Minus200", 640, 16, {-200}, 577, {1}},
                    AddToCase{"PlusOneAt128", 640, 128, {1, 1}, 704, {128, 128}},
                    AddToCase{"MinusOneAt1", 640, 1, {-1, -1}, 577, {1, 1}},
                    // Anchor with a fractional half: the track at 576.5 rounds to 577,
                    // the knob runs from 578 to 705, and the values stay 1 to 128.
                    AddToCase{"HalfAnchorMinus200", 640.5, 16, {-200}, 578, {1}},
                    AddToCase{"HalfAnchorPlus200", 640.5, 16, {200}, 705, {128}},
                    // A start outside 1 to 128 is not clamped; the first change brings
                    // the knob back to the nearer limit.
                    AddToCase{"StartAboveTheRange", 640, 300, {1}, 704, {128}},
                    AddToCase{"StartBelowTheRange", 640, -5, {1}, 577, {1}}),
    test_support::CaseName());

TEST(SlideAddTo, WithoutACallbackReportsToNobody) {
    DialogScreen screen;
    Slide slide(640, 360, "width", 16, nullptr);
    slide.add_to(3);
    EXPECT_EQ(slide.val, 19);
}

TEST(SlideAddTo, StartOutsideTheRangeIsKeptUntilTheFirstChange) {
    DialogScreen screen;
    Slide slide(640, 360, "width", 300, nullptr);
    EXPECT_EQ(slide.val, 300);
    EXPECT_DOUBLE_EQ(slide.ball.x, 876);
}

// Dragging through the open dialog: the pointer in game-area pixels.
class SlideDrag : public testing::Test {
protected:
    SlideDrag() { dialog = &screen.open(dialog_test::solid_picture(64, 64)); }

    Slide& slider() { return *dialog->width_slider; }
    void press_at(int x, int y) {
        screen.h.move_mouse(x, y);
        screen.h.press_left();
        screen.h.step();
    }
    void move_to(int x, int y) {
        screen.h.move_mouse(x, y);
        screen.h.step();
    }
    void release() {
        screen.h.release_left();
        screen.h.step();
    }

    DialogScreen screen;
    editor::TileDimensionsDialog* dialog = nullptr;
};

struct PressCase {
    const char* name;
    int x;
    double knob_x;
    int value;
};

class SlidePress : public SlideDrag, public testing::WithParamInterface<PressCase> {};

TEST_P(SlidePress, PutsTheKnobOnePixelLeftOfThePointerInTheSameStep) {
    const PressCase c = GetParam();
    press_at(c.x, 364);
    EXPECT_TRUE(slider().clicked);
    EXPECT_EQ(slider().last_mx, c.x);
    EXPECT_DOUBLE_EQ(slider().ball.x, c.knob_x);
    EXPECT_EQ(slider().val, c.value);
    EXPECT_EQ(dialog->width, c.value);
}

// The knob covers x 592 to 596 and y 362 to 367.
INSTANTIATE_TEST_SUITE_P(Cases, SlidePress,
                         testing::Values(PressCase{"left edge of the knob", 592, 591, 15},
                                         PressCase{"right edge of the knob", 596, 595, 19},
                                         PressCase{"middle of the knob", 594, 593, 17}),
                         test_support::CaseName());

TEST_F(SlideDrag, HeldKnobFollowsOnlyThePointersXWithinTheLimits) {
    press_at(594, 362);
    move_to(100, 364);
    EXPECT_EQ(dialog->width, 1);
    EXPECT_DOUBLE_EQ(slider().ball.x, 577);
    move_to(1200, 700);  // far right, below the dialog
    EXPECT_EQ(dialog->width, 128);
    move_to(1200, 10);
    EXPECT_EQ(dialog->width, 128);
    EXPECT_DOUBLE_EQ(slider().ball.y, 362);
    move_to(620, 10);
    EXPECT_EQ(dialog->width, 43);

    screen.h.move_mouse(300, 10);
    release();  // the knob does not move in the step of the release
    EXPECT_FALSE(slider().clicked);
    EXPECT_EQ(dialog->width, 43);
    move_to(300, 364);
    EXPECT_EQ(dialog->width, 43);
    EXPECT_EQ(dialog->height, 16);  // the other slider never moved
}

TEST_F(SlideDrag, APressBesideTheKnobThenMovedOntoItDoesNotGrab) {
    for (auto [x, y] : {std::pair{597, 364}, {591, 364}, {594, 361}, {594, 368}}) {
        press_at(x, y);
        move_to(594, 364);
        move_to(650, 364);
        EXPECT_FALSE(slider().clicked) << x << ", " << y;
        EXPECT_EQ(dialog->width, 16) << x << ", " << y;
        release();
    }
}

TEST_F(SlideDrag, TheNumberShowsTheValueOneStepLate) {
    // Opened in the previous step but not yet updated: no number.
    EXPECT_EQ(slider().value.text(), "");
    screen.h.step();
    EXPECT_EQ(slider().value.text(), "16");
    press_at(596, 364);
    EXPECT_EQ(dialog->width, 19);
    EXPECT_EQ(slider().value.text(), "16");
    release();
    EXPECT_EQ(slider().value.text(), "19");
}

TEST(SlideHalfAnchor, DraggingStillGivesOneTo128) {
    DialogScreen screen(1281, 720);  // the width slider's anchor x is 640.5
    editor::TileDimensionsDialog& dialog = screen.open(dialog_test::solid_picture(64, 64));
    Slide& slider = *dialog.width_slider;
    EXPECT_EQ(slider.min_pos, 578);
    EXPECT_EQ(slider.max_pos, 705);
    EXPECT_DOUBLE_EQ(slider.track.x, 576.5);
    screen.h.move_mouse(594, 364);
    screen.h.press_left();
    screen.h.step();
    for (auto [x, expected] : {std::pair{0, 1}, {1280, 128}, {600, 22}}) {
        screen.h.move_mouse(x, 364);
        screen.h.step();
        EXPECT_EQ(dialog.width, expected) << x;
    }
}

}  // namespace

// With the dialog open the whole frame is kept between input changes: after any
// input it shows exactly what drawing the frame afresh shows.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dialog_screen.h"

namespace {

using dialog_test::DialogScreen;
using dialog_test::solid_picture;

class DialogKeptFrame : public testing::Test {
protected:
    DialogKeptFrame() {
        screen.open(solid_picture(64, 64));
        screen.h.step();
    }

    std::vector<uint32_t> frame(bool kept) {
        screen.h.game().keeps_frames = kept;
        screen.h.draw();
        return screen.h.canvas().pixels();
    }

    DialogScreen screen;
};

TEST_F(DialogKeptFrame, ShowsWhatDrawingAfreshShowsAfterEveryInput) {
    test_support::HeadlessEditor& h = screen.h;
    const engine::Point ok = screen.ok_centre();
    const int ok_x = static_cast<int>(ok.x), ok_y = static_cast<int>(ok.y);
    struct Input {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Input> inputs = {
        {"nothing", [&] { h.step(3); }},
        {"Up, seen by one step and held", [&] { h.press_key(engine::key::UP), h.step(); }},
        {"Up held for more steps", [&] { h.step(4); }},
        {"Up released", [&] { h.release_key(engine::key::UP), h.step(); }},
        {"Right and Down tapped within one frame",
         [&] {
             h.press_key(engine::key::RIGHT), h.release_key(engine::key::RIGHT);
             h.press_key(engine::key::DOWN), h.release_key(engine::key::DOWN);
             h.step();
         }},
        {"the steps after that tap", [&] { h.step(2); }},
        {"pointer over OK", [&] { h.move_mouse(ok_x, ok_y), h.step(); }},
        {"left pressed over OK", [&] { h.press_left(), h.step(); }},
        {"held over OK", [&] { h.step(3); }},
        {"dragged off OK, still held", [&] { h.move_mouse(ok_x + 200, ok_y), h.step(); }},
        {"released off OK", [&] { h.release_left(), h.step(2); }},
        {"width knob dragged", [&] {
             h.move_mouse(594, 364), h.press_left(), h.step();
             h.move_mouse(640, 364), h.step();
             h.move_mouse(700, 300), h.step();
         }},
        {"knob let go", [&] { h.release_left(), h.step(2); }},
        {"wheel turned", [&] { h.wheel(1), h.step(2); }},
    };
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.name);
        input.act();
        const std::vector<uint32_t> kept = frame(true);
        EXPECT_TRUE(kept == frame(false));
        EXPECT_TRUE(kept == frame(true));  // drawn again from the kept picture
    }
}

// What changes without input is not the dialog's way; the kept frame shows it only
// once the input changes. That is how the frame is known to be kept at all.
TEST_F(DialogKeptFrame, IsComposedAgainOnlyWhenTheInputChanges) {
    const std::vector<uint32_t> before = frame(true);
    screen.dialog()->visible = false;
    screen.h.step(2);
    EXPECT_TRUE(frame(true) == before);

    screen.h.move_mouse(10, 10);
    screen.h.step();
    const std::vector<uint32_t> after = frame(true);
    EXPECT_FALSE(after == before);
    EXPECT_TRUE(after == frame(false));
}

TEST_F(DialogKeptFrame, GoesWithTheDialog) {
    frame(true);
    screen.click_ok();
    screen.h.step();
    ASSERT_EQ(screen.dialog(), nullptr);
    const std::vector<uint32_t> after = frame(true);
    EXPECT_TRUE(after == frame(false));
}

}  // namespace

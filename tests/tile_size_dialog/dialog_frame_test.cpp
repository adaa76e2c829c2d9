// The dialog as drawn over the editor: frames drawn headless, checked at chosen pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "dialog_screen.h"

namespace {

using dialog_test::DialogScreen;
using dialog_test::solid_picture;

constexpr uint32_t kPanel = 0xFF363543, kMapBackground = 0xFF363543, kViewBackground = 0xFF1E2028;
constexpr uint32_t kTrack = 0xFF1E2028, kInk = 0xFFB4A895;

int channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// The colour darkened `times` times by black at half opacity, give or take the
// rounding of the blend.
::testing::AssertionResult darkened(uint32_t seen, uint32_t original, int times) {
    for (int shift : {16, 8, 0}) {
        double expected = channel(original, shift);
        for (int i = 0; i < times; ++i) expected *= 127.0 / 255.0;
        if (std::abs(channel(seen, shift) - expected) > 1.5)
            return ::testing::AssertionFailure() << std::hex << seen << " is not " << original << " darkened "
                                                 << std::dec << times << " times";
    }
    return ::testing::AssertionSuccess();
}

int ink_in(DialogScreen& screen, int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ink += screen.h.pixel(x, y) == kInk;
    return ink;
}

class DialogFrame : public testing::Test {
protected:
    DialogFrame() {
        screen.open(solid_picture(64, 64));
        screen.h.step();
        screen.h.draw();
    }
    DialogScreen screen;
};

TEST_F(DialogFrame, PanelOnTopOfTheViewsDarkenedTwice) {
    for (auto [x, y] : {std::pair{496, 270}, {783, 270}, {496, 449}, {783, 449}})
        EXPECT_EQ(screen.h.pixel(x, y), kPanel) << x << ", " << y;
    for (auto [x, y] : {std::pair{495, 270}, {784, 449}, {496, 269}, {783, 450}, {100, 100}, {950, 700}})
        EXPECT_TRUE(darkened(screen.h.pixel(x, y), kMapBackground, 2)) << x << ", " << y;
    for (auto [x, y] : {std::pair{1100, 100}, {1279, 359}, {1100, 500}, {960, 719}})
        EXPECT_TRUE(darkened(screen.h.pixel(x, y), kViewBackground, 2)) << x << ", " << y;
}

TEST_F(DialogFrame, SlidersKnobsNumbersPromptAndButton) {
    for (int track_y : {362, 378}) {
        EXPECT_EQ(screen.h.pixel(576, track_y), kTrack);
        EXPECT_EQ(screen.h.pixel(709, track_y + 7), kTrack);
        EXPECT_EQ(screen.h.pixel(591, track_y), kTrack);
        EXPECT_EQ(screen.h.pixel(592, track_y), kInk);  // the knob at 592..596 x 6 rows
        EXPECT_EQ(screen.h.pixel(596, track_y + 5), kInk);
        EXPECT_EQ(screen.h.pixel(597, track_y), kTrack);
        EXPECT_EQ(screen.h.pixel(592, track_y + 6), kTrack);
        EXPECT_EQ(screen.h.pixel(710, track_y), kPanel);
    }
    EXPECT_GT(ink_in(screen, 714, 360, 814, 372), 5);  // "16"
    EXPECT_GT(ink_in(screen, 468, 360, 568, 372), 5);  // "width"
    EXPECT_GT(ink_in(screen, 468, 376, 568, 388), 5);  // "height"
    EXPECT_EQ(ink_in(screen, 470, 360, 540, 372), 0);  // right-aligned caption

    // The prompt grows downward from 64 pixels above the centred empty line, within
    // its 200-pixel box, each line centred.
    const int prompt_ink = ink_in(screen, 540, 280, 740, 356);
    EXPECT_GT(prompt_ink, 200);
    EXPECT_EQ(ink_in(screen, 496, 270, 540, 356) + ink_in(screen, 740, 270, 784, 356), 0);
    EXPECT_EQ(ink_in(screen, 540, 270, 740, 288), 0);

    EXPECT_EQ(screen.h.pixel(602, 416), 0xFF5A5868u);  // OK button face
    EXPECT_GT(ink_in(screen, 600, 414, 680, 434), 5);   // its label
}

TEST(DialogFrameTiming, NumbersAreEmptyBeforeTheFirstUpdate) {
    DialogScreen screen;
    screen.open(solid_picture(64, 64));
    screen.h.draw();
    EXPECT_EQ(ink_in(screen, 714, 356, 814, 392), 0);
    screen.h.step();
    screen.h.draw();
    EXPECT_GT(ink_in(screen, 714, 356, 814, 372), 5);
    EXPECT_GT(ink_in(screen, 714, 372, 814, 392), 5);
}

TEST(DialogFramePanned, TheMapViewShowsADarkenedCopyShiftedByItsScroll) {
    DialogScreen screen;
    screen.e().map_cam->scroll.set(-100, 0);
    screen.open(solid_picture(64, 64));
    screen.h.step();
    screen.h.draw();
    // The copy spans 596..884 in the map view; right of the top panel it shows
    // darkened once, by the overlay's backdrop.
    EXPECT_TRUE(darkened(screen.h.pixel(800, 300), kPanel, 1));
    EXPECT_TRUE(darkened(screen.h.pixel(890, 300), kMapBackground, 2));
    EXPECT_EQ(screen.h.pixel(700, 300), kPanel);
}

}  // namespace

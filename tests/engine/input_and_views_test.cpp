// Input states, the pointer in a view, groups, configuration and the asset root.
#include <gtest/gtest.h>

#include "engine/asset_root.h"
#include "engine/camera.h"
#include "engine/config.h"
#include "engine/group.h"
#include "engine/input.h"
#include "engine/input_queue.h"
#include "queued_input.h"
#include "support/named_cases.h"

namespace {

using engine::InputState;
using test_support::PrintTo;

// Input reaches the keyboard and the mouse through the queue, at the start of a step.
using test_support::QueuedInput;

// Each change takes two steps to settle: the step that applies it reads the just state, the next
// one the lasting state.
TEST(InputButton, MovesThroughTheFourStates) {
    QueuedInput in;
    in.queue.key('K', true);
    in.step();
    EXPECT_EQ(in.keys.state('K'), InputState::JustPressed);
    in.step();
    EXPECT_EQ(in.keys.state('K'), InputState::Pressed);
    in.queue.key('K', false);
    in.step();
    EXPECT_EQ(in.keys.state('K'), InputState::JustReleased);
    in.step();
    EXPECT_EQ(in.keys.state('K'), InputState::Released);
}

TEST(Mouse, WheelHoldsTheLastEventsDeltaForOneStep) {
    QueuedInput in;
    in.queue.wheel(1);
    in.queue.wheel(-2);
    in.step();
    // The wheel keeps the last event's delta, not the sum: 1 then -2 reads -2, not -1.
    EXPECT_EQ(in.mouse.wheel, -2);
    in.step();
    EXPECT_EQ(in.mouse.wheel, 0);
}

// A pointer at screen (px, py) in a 960 by 720 view, and the world point (x, y) it should map to
// at that zoom.
struct PointerCase {
    const char* name;
    double zoom;
    int px, py;
    double x, y;
};

class PointerInView : public testing::TestWithParam<PointerCase> {};

TEST_P(PointerInView, ZoomsAboutTheViewCentre) {
    const PointerCase c = GetParam();
    engine::Camera cam(0, 0, 960, 720, 1.0);
    cam.zoom = c.zoom;
    // The cases fit x = 480 + (px - 480) / zoom and y = 360 + (py - 360) / zoom: at zoom 1.5, px
    // 300 gives 480 - 120 = 360 and py 300 gives 360 - 40 = 320.
    engine::Point p = cam.position_in_view(c.px, c.py);
    EXPECT_NEAR(p.x, c.x, 1e-9);
    EXPECT_NEAR(p.y, c.y, 1e-9);
    // The view's centre shows the same world point at every zoom.
    engine::Point centre = cam.position_in_view(480, 360);
    EXPECT_NEAR(centre.x, 480, 1e-9);
    EXPECT_NEAR(centre.y, 360, 1e-9);
    // screen_x maps the world x back to the pointer's screen column.
    EXPECT_NEAR(cam.screen_x(p.x, 1), c.px, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Zooms, PointerInView,
                         testing::Values(PointerCase{"zoom 1 keeps the pointer", 1.0, 100, 50, 100, 50},
                                         PointerCase{"zoom 2 top left corner", 2.0, 0, 0, 240, 180},
                                         PointerCase{"zoom 2 bottom right corner", 2.0, 960, 720, 720, 540},
                                         PointerCase{"zoom 1.5 inside", 1.5, 300, 300, 360, 320}),
                         test_support::CaseName());

TEST(PointerInView, CountsFromTheViewsOwnCorner) {
    engine::Camera cam(960, 0, 320, 360, 1.0);
    // The view starts at screen x 960, so the pointer at 1008 is 48 into it; y stays 28 as the
    // view starts at 0.
    engine::Point p = cam.position_in_view(1008, 28);
    EXPECT_DOUBLE_EQ(p.x, 48);
    EXPECT_DOUBLE_EQ(p.y, 28);
}

// Traced: after a, b, c the members are a, b, c; removing a and b leaves null slots, which d and a
// then refill from the front; removing with true erases the slot, so the vector shrinks.
TEST(Group, AddFillsTheFirstEmptySlotAndRemoveEmptiesIt) {
    engine::Group g;
    engine::Basic a, b, c, d;
    g.add(&a);
    g.add(&b);
    g.add(&c);
    g.add(&a);  // already a member: stays where it is
    g.remove(&a);
    g.remove(&b);
    EXPECT_EQ(g.members, (std::vector<engine::Basic*>{nullptr, nullptr, &c}));
    g.add(&d);
    g.add(&a);
    EXPECT_EQ(g.members, (std::vector<engine::Basic*>{&d, &a, &c}));
    g.remove(&d, true);
    EXPECT_EQ(g.members, (std::vector<engine::Basic*>{&a, &c}));
}

engine::ConfigRecord config_with_window() {
    return engine::ConfigRecord{
        {"windows", engine::ConfigList{engine::ConfigValue(engine::ConfigRecord{
                        {"width", int32_t{1280}}, {"height", int32_t{720}}, {"fullscreen", false}, {"title", "T"}})}}};
}

TEST(CommandLine, WindowOverridesSetKeysOfTheWindowRecord) {
    engine::ConfigRecord config = config_with_window();
    // Only --window-<key>=<value> arguments count: width=5 lacks the prefix, --window- names no
    // key and --other=1 has another prefix, so none of these changes the config.
    engine::apply_command_line(config, {"--window-width=1600", "--window-height=900", "--window-fullscreen=true",
                                        "--window-renderer=software", "width=5", "--window-", "--other=1"});
    engine::ConfigRecord& w = *engine::first_window(config);
    EXPECT_EQ(engine::window_int(w, "width", 0), 1600);
    EXPECT_EQ(engine::window_int(w, "height", 0), 900);
    EXPECT_TRUE(engine::window_bool(w, "fullscreen", false));
    // A key the record lacked, renderer, is added; title, which no argument names, keeps its
    // value.
    EXPECT_EQ(engine::window_string(w, "renderer", ""), "software");
    EXPECT_EQ(engine::window_string(w, "title", ""), "T");
    // No argument added a top-level key beside windows.
    EXPECT_EQ(config.size(), 1u);
}

struct RootCase {
    const char* name;
    const char* exe;
    const char* cwd;
    const char* root;
};

class AssetRoot : public testing::TestWithParam<RootCase> {};

// The executable's name is cut off after its last separator and the folder gets a forward slash; a
// relative path is joined to cwd, while a drive letter or a share is its own root and keeps its
// backslashes.
TEST_P(AssetRoot, IsTheExecutablesFolderMadeAbsoluteWithASlash) {
    const RootCase c = GetParam();
    EXPECT_EQ(engine::asset_root(nullptr, c.exe, c.cwd), c.root);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, AssetRoot,
    testing::Values(RootCase{"absolute path", "/opt/talven/TALVEN", "/home/u", "/opt/talven/"},
                    RootCase{"relative path", "build/TALVEN", "/home/u/src", "/home/u/src/build/"},
                    RootCase{"drive letter", "C:\\Tools\\Editor\\editor.exe", "D:\\", "C:\\Tools\\Editor/"},
                    RootCase{"network share", "\\\\server\\share\\editor.exe", "C:\\", "\\\\server\\share/"}),
    test_support::CaseName());

TEST(AssetRoot, AConfiguredRootPathIsUsedUnchanged) {
    engine::ConfigRecord config{{"rootPath", "some/where"}};
    EXPECT_EQ(engine::asset_root(&config, "/opt/TALVEN", "/"), "some/where");
    engine::ConfigRecord null_root{{"rootPath", engine::ConfigValue()}};
    // A rootPath that is null counts as absent, so the root falls back to the executable's folder.
    EXPECT_EQ(engine::asset_root(&null_root, "/opt/TALVEN", "/"), "/opt/");
}

}  // namespace

namespace {

TEST(InputButton, AQuickTapWithinOneFrameIsSeenAsAPressThenARelease) {
    QueuedInput in;
    in.queue.button(engine::MouseButton::Left, true);
    // Press and release before one step: the step stops at the release that follows the press, and
    // the next step applies that release.
    in.queue.button(engine::MouseButton::Left, false);
    in.step();
    EXPECT_EQ(in.mouse.left.state(), engine::InputState::JustPressed);
    in.step();
    EXPECT_EQ(in.mouse.left.state(), engine::InputState::JustReleased);
    in.step();
    EXPECT_EQ(in.mouse.left.state(), engine::InputState::Released);
}

TEST(InputButton, AReleaseAfterTheSeenPressActsAtOnce) {
    QueuedInput in;
    in.queue.button(engine::MouseButton::Left, true);
    in.step();
    in.queue.button(engine::MouseButton::Left, false);
    // The press was already seen, so the release has no press to wait behind and the very next
    // step shows it.
    in.step();
    EXPECT_EQ(in.mouse.left.state(), engine::InputState::JustReleased);
}

}  // namespace

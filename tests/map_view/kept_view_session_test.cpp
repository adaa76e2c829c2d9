// The map view kept as one picture, through a session a user could have: every
// frame is compared, at every pixel of the view, with the view as the pointer's
// arithmetic says it must look (view_reference.h). The picture is composed again
// only where something changed: after a tool writes, the written cells' screen
// rectangles; after a scroll by whole screen pixels, the strips it uncovers; after
// any other change, the whole view once; nothing in a frame where nothing changed.
// Under the tile-size dialog the view stays its kept picture.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "editor/dialogs/tile_dimensions_dialog.h"
#include "support/editor_fixtures.h"
#include "view_reference.h"

namespace {

namespace key = engine::key;

constexpr int64_t kWholeView = 960 * 720;

struct KeptViewSession : testing::Test {
    test_support::RecordingFileDialogs dialogs;
    test_support::HeadlessEditor h{1280, 720, &dialogs};
    editor::PlayState& e = h.editor();
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("talven_kept_view_session_" + std::to_string(::getpid()));

    KeptViewSession() {
        test_support::show_tileset(h, map_view_test::tiles_of_distinct_pixels(16), 16);
        e.tilemap_array.assign(30, editor::TileRow(40, 0));
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 40; ++c) e.tilemap_array[r][c] = (c * 3 + r) % 9 - 1;  // -1 .. 7
        e.update_tilemap();
        // The texts over the view are not the view's.
        e.info_text->visible = e.status_text->visible = false;
        h.step();
    }
    ~KeptViewSession() override { std::filesystem::remove_all(folder); }

    // The screen pixel where map cell (column, row) shows its tile pixel (8, 8).
    test_support::ScreenPoint screen_of(int column, int row) {
        const engine::Camera& cam = *e.map_cam;
        const double wx = 480 - e.tilemap_width * 8.0 + column * 16 + 8.5;
        const double wy = 360 - e.tilemap_height * 8.0 + row * 16 + 8.5;
        return {static_cast<int>(std::floor((wx - cam.scroll.x - cam.view_offset_x()) * cam.zoom)),
                static_cast<int>(std::floor((wy - cam.scroll.y - cam.view_offset_y()) * cam.zoom))};
    }
    void press_on(int column, int row, bool left = true) {
        const test_support::ScreenPoint p = screen_of(column, row);
        h.move_mouse(p.x, p.y);
        left ? h.press_left() : h.press_right();
        h.step();
        left ? h.release_left() : h.release_right();
        h.step();
    }
    void wheel(int units) {
        for (int k = 0; k < std::abs(units); ++k) {
            h.wheel(units > 0 ? 1 : -1);
            h.step();
        }
    }
    // A pan as a hand makes it: Space and the left button held, the pointer moved.
    void pan(int dx, int dy) {
        h.move_mouse(400, 300);
        h.press_key(key::SPACE);
        h.press_left();
        h.step();
        h.move_mouse(400 + dx, 300 + dy);
        h.step();
        h.release_left();
        h.release_key(key::SPACE);
        h.step();
    }
    void open_map(const std::string& text) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "map.json") << text;
        dialogs.open_answer = std::vector<std::string>{(folder / "map.json").string()};
        h.press_key(key::CONTROL);
        h.press_key('O');
        h.step();
        h.release_key('O');
        h.release_key(key::CONTROL);
        h.step();
    }
};

struct Step {
    std::string name;
    std::function<void()> act;
    int64_t most_composed;  // the keep rule's bound on the pixels composed in the frame
    int64_t least_composed = 0;
};

TEST_F(KeptViewSession, EveryFrameShowsWhatThePointerActsOnAndComposesOnlyWhatChanged) {
    e.current_tiles = {{1, 2}, {3, 4}};
    const std::vector<Step> steps = {
        {"first frame", [] {}, kWholeView, kWholeView},
        {"a frame in which nothing changed", [] {}, 0},
        {"stamp at zoom 1", [&] { press_on(10, 10); }, 32 * 32, 32 * 32},
        {"a step with no input", [&] { h.step(); }, 0},
        {"wheel in three units", [&] { wheel(3); }, kWholeView, kWholeView},
        {"stamp at zoom 1.3", [&] { press_on(12, 11); }, 43 * 43, 40 * 40},
        // The strips uncovered, and the columns and rows where a cell's edge falls on a
        // pixel's edge and the pan's rounding moved it by one.
        {"pan at zoom 1.3", [&] { pan(-7, 3); }, kWholeView / 2, 7 * 720 + 3 * 960},
        {"fill at zoom 1.3", [&] { h.press_key(key::ALT); press_on(14, 12); h.release_key(key::ALT); }, kWholeView},
        {"erase at zoom 1.3", [&] { press_on(12, 11, false); }, 22 * 22, 20 * 20},
        {"grid over the tiles", [&] { h.tap_key('G'); }, kWholeView, kWholeView},
        {"stamp with the grid over the tiles", [&] { press_on(8, 9); }, 43 * 43, 40 * 40},
        {"scroll and stamp in the same frame", [&] {
             e.map_cam->scroll.x += 0.37;
             e.paint_to_array(e.tilemap_array, {{5}}, 3, 3);
             e.update_tilemap();
         }, kWholeView},
        {"wheel in to zoom 2", [&] { wheel(10); }, kWholeView, kWholeView},
        {"pan at zoom 2 by whole pixels", [&] { pan(6, -4); }, 6 * 720 + 4 * 960, 6 * 720 + 4 * 960},
        {"stamp and pan in the same frame", [&] {
             e.paint_to_array(e.tilemap_array, {{6, 6}}, 20, 15);
             e.update_tilemap();
             e.map_cam->scroll.x -= 1.5;  // 3 screen pixels at zoom 2
         }, 3 * 720 + 2 * 32 * 2 * 16, 3 * 720},
        {"shift up: the map grows by a row", [&] { h.tap_key('W'); }, kWholeView, kWholeView},
        {"shift left with an empty column", [&] {
             for (editor::TileRow& row : e.tilemap_array) row[0] = 0;
             e.update_tilemap();
             h.tap_key('A');
         }, kWholeView},
        {"trim", [&] { h.tap_key('Q'); }, kWholeView, kWholeView},
        {"wheel out to zoom 1.5", [&] { wheel(-5); }, kWholeView, kWholeView},
        {"G after the rebuild: the grid stays under the tiles", [&] { h.tap_key('G'); }, 0},
        {"G again: the grid over the tiles", [&] { h.tap_key('G'); }, kWholeView, kWholeView},
        {"open a smaller map with a short row",
         [&] { open_map(R"({"data":[[1,2,3,4,5],[6],[7,-3,0,2147483647,1]],"tileset":"t.png"})"); }, kWholeView,
         kWholeView},
        {"stamp into the short row", [&] { e.current_tiles = {{3}}; press_on(3, 1); }, kWholeView},
        {"open a larger map", [&] {
             std::string text = R"({"data":[)";
             for (int r = 0; r < 70; ++r) {
                 text += r ? ",[" : "[";
                 for (int c = 0; c < 90; ++c) text += (c ? "," : "") + std::to_string((r + c) % 8);
                 text += "]";
             }
             open_map(text + R"(],"tileset":"t.png"})");
         }, kWholeView, kWholeView},
        {"wheel out to zoom 1", [&] { wheel(-5); }, kWholeView, kWholeView},
        {"stamp at zoom 1 with the scroll left by the pans", [&] { e.current_tiles = {{7}}; press_on(40, 30); },
         16 * 16, 16 * 16},
        {"tileset of 32 pixel tiles", [&] {
             test_support::show_tileset(h, map_view_test::tiles_of_distinct_pixels(32), 32);
         }, kWholeView, kWholeView},
    };
    int64_t compared = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        h.draw();
        const int64_t composed = e.map_cam->picture.pixels_composed();
        EXPECT_LE(composed, step.most_composed);
        EXPECT_GE(composed, step.least_composed);
        const map_view_test::ViewReference reference(h);
        EXPECT_EQ(reference.mismatches([this](int x, int y) { return h.pixel(x, y); }, true, &compared), "");
    }
    EXPECT_EQ(compared, kWholeView * static_cast<int64_t>(steps.size()));
}

// The tile-size dialog over the view: the view stays its kept picture, not composed
// again, with the dialog's backdrop and panel drawn over it as over the view drawn
// afresh, at a zoom and a scroll where SDL's own scaling would show other pixels.
TEST_F(KeptViewSession, UnderTheTileSizeDialogTheViewKeepsItsPicture) {
    wheel(5);
    e.map_cam->scroll.set(3.0 / 7, -2.0 / 3);
    h.draw();
    e.open_sub_state(std::make_unique<editor::TileDimensionsDialog>(map_view_test::tiles_of_distinct_pixels(16)));
    h.step(2);
    h.game().keeps_frames = false;
    h.draw();
    EXPECT_EQ(e.map_cam->picture.pixels_composed(), 0);
    const std::vector<uint32_t> kept = h.canvas().pixels();
    e.map_cam->keeps_picture = false;
    h.draw();
    EXPECT_EQ(kept, h.canvas().pixels());
    EXPECT_NE(kept[20 * 1280 + 20], map_view_test::ViewReference(h).at(20, 20) | 0xFF000000u);  // dimmed
}

}  // namespace

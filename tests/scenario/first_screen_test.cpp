// The editor's first screen and its views, drawn headless.
#include <gtest/gtest.h>

#include "editor/selection_box.h"
#include "editor/tilemap.h"
#include "editor/tileset.h"
#include "support/headless_editor.h"
#include "support/named_cases.h"

namespace {

using test_support::HeadlessEditor;
using test_support::PrintTo;

// Each case gives a game size and the view geometry the editor is expected to build from it. In
// the cases, map_w is three quarters of the width rounded up (1282 gives 962) and tileset_w a
// quarter rounded up (321). tileset_h, palette_y and palette_h are half the height rounded up (721
// gives 361). line_y is the height less 20 (701), and prompt_y is half the height without rounding
// (360.5).
struct ViewGeometryCase {
    const char* name;
    int width, height;
    int map_w, tileset_x, tileset_w, tileset_h, palette_y, palette_h;
    double line_y, prompt_y;
};

class ViewGeometry : public testing::TestWithParam<ViewGeometryCase> {};

TEST_P(ViewGeometry, ViewsTextsAndCameraOrderFollowTheGameSize) {
    const ViewGeometryCase c = GetParam();
    HeadlessEditor h(c.width, c.height);
    editor::PlayState& e = h.editor();

    // The camera list must hold five cameras. Slots 1 to 4 are pinned in the order map, tileset,
    // object palette, UI, and slot 0 is left unchecked.
    const auto& list = h.game().cameras.list();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[1], e.map_cam);
    EXPECT_EQ(list[2], e.tileset_cam);
    EXPECT_EQ(list[3], e.object_palette_cam);
    EXPECT_EQ(list[4], e.ui_cam);

    // Comparing the four numbers as one vector prints a whole rectangle when any of them is off.
    auto rect = [](const engine::Camera* cam) { return std::vector<int>{cam->x, cam->y, cam->width, cam->height}; };
    EXPECT_EQ(rect(e.map_cam), (std::vector<int>{0, 0, c.map_w, c.height}));
    EXPECT_EQ(rect(e.tileset_cam), (std::vector<int>{c.tileset_x, 0, c.tileset_w, c.tileset_h}));
    EXPECT_EQ(rect(e.object_palette_cam), (std::vector<int>{c.tileset_x, c.palette_y, c.tileset_w, c.palette_h}));
    EXPECT_EQ(rect(e.ui_cam), (std::vector<int>{0, 0, c.width, c.height}));
    // The tileset and palette views share one background colour. For the UI view only the top
    // (alpha) byte of the ARGB value is checked, so any colour with a zero top byte passes.
    EXPECT_EQ(e.map_cam->bg_color, 0xFF363543u);
    EXPECT_EQ(e.tileset_cam->bg_color, 0xFF1E2028u);
    EXPECT_EQ(e.object_palette_cam->bg_color, 0xFF1E2028u);
    EXPECT_EQ(e.ui_cam->bg_color >> 24, 0u);

    // The info and status texts share line_y. The info text starts 8 pixels in and spans the map
    // view. The status text starts at 0 and is 8 pixels narrower than the game, for example 1272
    // at 1280.
    EXPECT_DOUBLE_EQ(e.info_text->x, 8);
    EXPECT_DOUBLE_EQ(e.info_text->y, c.line_y);
    EXPECT_DOUBLE_EQ(e.info_text->field_width(), c.map_w);
    EXPECT_DOUBLE_EQ(e.status_text->x, 0);
    EXPECT_DOUBLE_EQ(e.status_text->y, c.line_y);
    EXPECT_DOUBLE_EQ(e.status_text->field_width(), c.width - 8);
    // Only the load prompt's y and width are pinned; its x is left to the centring test below.
    EXPECT_DOUBLE_EQ(e.load_text->y, c.prompt_y);
    EXPECT_DOUBLE_EQ(e.load_text->field_width(), c.map_w);
}

INSTANTIATE_TEST_SUITE_P(GameSizes, ViewGeometry,
                         testing::Values(
                             ViewGeometryCase{"default 1280x720", 1280, 720, 960, 960, 320, 360, 360, 360, 700, 360},
                             ViewGeometryCase{"1282x720 rounds the map view up", 1282, 720, 962, 962, 321, 360, 360,
                                              360, 700, 360},
                             ViewGeometryCase{"1280x721 odd height", 1280, 721, 960, 960, 320, 361, 361, 361, 701,
                                              360.5},
                             ViewGeometryCase{"1600x900", 1600, 900, 1200, 1200, 400, 450, 450, 450, 880, 450}),
                         test_support::CaseName());

// The member list is compared in order, since that order is the draw order. The empty map is nine
// rows of sixteen zero cells, the selection is the single tile 0, and both grid_pos and last_tile
// start at -1.
TEST(FirstScreen, MembersStartInDrawOrderWithAnEmptyMap) {
    HeadlessEditor h;
    editor::PlayState& e = h.editor();
    std::vector<engine::Basic*> expected{e.grid.get(), e.tilemap.get(), e.tileset.get(), e.selection_box.get(),
                                         e.info_text.get(), e.status_text.get(), e.load_text.get()};
    EXPECT_EQ(e.members, expected);
    EXPECT_EQ(e.tilemap_array, editor::Map(9, editor::TileRow(16, 0)));
    EXPECT_EQ(e.current_tiles, (editor::Selection{{0}}));
    EXPECT_FALSE(e.tileset_loaded);
    EXPECT_EQ(e.state, editor::EditorState::PLACE_TILE);
    EXPECT_EQ(e.grid_pos, -1);
    EXPECT_EQ(e.last_tile, (editor::Cell{-1, -1}));
}

// At the default 1280 x 720, the map view covers x 0 to 959 and the tileset view x 960 to 1279,
// rows 0 to 359. The object palette covers the same columns, rows 360 to 719, so each check sits
// on a corner of one view.
TEST(FirstScreen, DrawsTheViewsAndTheCentredLoadPrompt) {
    HeadlessEditor h;
    h.step();
    h.draw();
    EXPECT_EQ(h.pixel(10, 10), 0xFF363543u);    // map view
    EXPECT_EQ(h.pixel(959, 719), 0xFF363543u);
    EXPECT_EQ(h.pixel(960, 0), 0xFF1E2028u);    // tileset view
    EXPECT_EQ(h.pixel(1279, 359), 0xFF1E2028u);
    EXPECT_EQ(h.pixel(960, 360), 0xFF1E2028u);  // object palette view
    EXPECT_EQ(h.pixel(1279, 719), 0xFF1E2028u);

    // The prompt's ink lies in the rows from its top at 360, around the map view's centre.
    int ink = 0, left = 960, right = 0, top = 720;
    // The scan covers rows 350 to 379 of the map view and collects the bounding box of every pixel
    // in the prompt's ink colour. Requiring more than 50 of them keeps a stray pixel from passing
    // as the prompt.
    for (int y = 350; y < 380; ++y)
        for (int x = 0; x < 960; ++x)
            if (h.pixel(x, y) == 0xFFB4A895u) {
                ++ink;
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y);
            }
    ASSERT_GT(ink, 50);
    // The top edge may not lie above 360, the prompt's y at 720 rows. The box's centre must fall
    // within 3 pixels of 480, half the 960-pixel map view.
    EXPECT_GE(top, 360);
    EXPECT_NEAR((left + right) / 2.0, 480, 3);
}

// Taken after one step with no tileset shown: the selection outline stays hidden while the load
// prompt shows.
TEST(FirstScreen, SelectionOutlineStaysHiddenUntilATilesetIsShown) {
    HeadlessEditor h;
    h.step();
    EXPECT_FALSE(h.editor().selection_box->visible);
    EXPECT_TRUE(h.editor().load_text->visible);
}

}  // namespace

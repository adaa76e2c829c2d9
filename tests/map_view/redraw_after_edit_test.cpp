// After an edit, the next frame shows the map as it now stands: the layer redraws
// only the cells a tool wrote, and the result must equal a full redraw.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/editor_fixtures.h"

namespace {

using test_support::EditorWithTiles;
using test_support::tile_colour;

std::vector<uint32_t> frame(test_support::HeadlessEditor& h) {
    h.draw();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 960; ++x) pixels.push_back(h.pixel(x, y));
    return pixels;
}

// The same frame drawn with every cached cell thrown away.
std::vector<uint32_t> full_redraw(EditorWithTiles& t) {
    t.e().tilemap->mark_dirty();
    t.e().grid->mark_dirty();
    return frame(t.h);
}

TEST(RedrawAfterEdit, ToolEditsReachTheNextFrame) {
    EditorWithTiles t;
    t.h.draw();
    editor::PlayState& e = t.e();
    const test_support::ScreenPoint p = test_support::cell_centre(e, 3, 3);
    e.current_tiles = {{1, 2}, {5, 6}};
    t.h.click(p.x, p.y);
    t.h.draw();
    EXPECT_EQ(t.h.pixel(p.x, p.y), tile_colour(1));
    EXPECT_EQ(t.h.pixel(p.x + 16, p.y + 16), tile_colour(6));
    // Erase one cell of the block.
    t.h.move_mouse(p.x + 16, p.y);
    t.h.press_right();
    t.h.step();
    t.h.release_right();
    t.h.step();
    t.h.draw();
    EXPECT_EQ(t.h.pixel(p.x + 20, p.y), 0xFF363543u);
    EXPECT_EQ(t.h.pixel(p.x, p.y), tile_colour(1));
    // Fill the empty region around it.
    e.current_tiles = {{7}};
    t.h.press_key(engine::key::ALT);
    t.h.click(test_support::cell_centre(e, 12, 7).x, test_support::cell_centre(e, 12, 7).y);
    t.h.release_key(engine::key::ALT);
    t.h.step();
    t.h.draw();
    EXPECT_EQ(t.h.pixel(test_support::cell_centre(e, 0, 0).x, test_support::cell_centre(e, 0, 0).y), tile_colour(7));
    EXPECT_EQ(t.h.pixel(p.x + 20, p.y), tile_colour(7));
    EXPECT_EQ(t.h.pixel(p.x, p.y + 16), tile_colour(5));
}

// Random edits through the editor's tools on a map larger than the view, with
// pans and zooms between them: every frame equals a full redraw.
TEST(RedrawAfterEdit, PartialRedrawsMatchAFullRedraw) {
    EditorWithTiles t;
    editor::PlayState& e = t.e();
    e.tilemap_array.assign(80, editor::TileRow(100, 0));
    e.update_tilemap();
    std::mt19937 rng(7);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 40; ++round) {
        const int column = pick(100), row = pick(80);
        switch (pick(4)) {
            case 0: e.paint_to_array(e.tilemap_array, {{pick(9), pick(9)}, {pick(9), 0}}, column, row); break;
            case 1: e.paint_random(e.tilemap_array, {{1, 2, 3}}, column, row); break;
            case 2: e.fill(e.tilemap_array, {{pick(8)}, {pick(8)}}, column, row); break;
            default: e.map_cam->scroll.set(pick(1600) - 800, pick(1200) - 600); break;
        }
        e.update_tilemap();
        if (round % 10 == 9) e.map_cam->zoom = 1 + pick(10) / 10.0;
        const std::vector<uint32_t> drawn = frame(t.h);
        ASSERT_EQ(drawn, full_redraw(t)) << "after round " << round;
    }
}

TEST(RedrawAfterEdit, AChangeOfSizeOrTilesetRedrawsEverything) {
    EditorWithTiles t;
    editor::PlayState& e = t.e();
    e.tilemap_array[0][0] = 1;
    e.update_tilemap();
    t.h.draw();
    // A noted stamp followed by a shift that grows the map: the layer is made anew.
    e.paint_to_array(e.tilemap_array, {{2}}, 5, 5);
    e.push_up();
    EXPECT_EQ(frame(t.h), full_redraw(t));
    // A noted stamp and a new tileset picture in the same update.
    e.paint_to_array(e.tilemap_array, {{3}}, 6, 6);
    e.tile_size.set(32, 32);
    e.tileset->update_tileset(test_support::solid_tiles(32));
    e.update_tilemap();
    EXPECT_EQ(frame(t.h), full_redraw(t));
    EXPECT_EQ(t.h.pixel(480 - 256 + 6 * 32 + 5, 360 - 160 + 6 * 32 + 5), tile_colour(3));
}

}  // namespace

// The map view kept as one picture between frames shows exactly the pixels of the
// view drawn afresh (background, grid and map layer blended each frame), through
// random edits, shifts, trims, zooms, scrolls, grid toggles and tileset changes.
// The kept picture is updated only where something changed, so every frame is
// compared: after each step the same frame is drawn both ways.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/editor_fixtures.h"
#include "support/named_cases.h"

namespace {

using test_support::HeadlessEditor;

// One run of the comparison: the tile size and map size it starts from, and the seed that fixes
// every random choice, so a failing case repeats with the same steps. The width and height also
// bound the sizes of each later new map.
struct Scenario {
    std::string name;
    int tile;  // tile size in pixels at the start
    int map_w, map_h;
    uint32_t seed;
};

using test_support::PrintTo;

class KeptMapPicture : public testing::TestWithParam<Scenario> {
protected:
    HeadlessEditor h;
    // One generator serves the test's choices and, through SetUp, the game's own random source, so
    // the whole run follows from the seed.
    std::mt19937 rng{GetParam().seed};
    std::ostringstream log;  // the steps so far, for a failure's message

    void SetUp() override {
        // Yields 0.000 to 0.999 in steps of 0.001, drawn from the same generator, so
        // paint_random's picks repeat too.
        h.game().random = [this] { return (rng() % 1000) / 1000.0; };
        test_support::show_tileset(h, test_support::solid_tiles(GetParam().tile), GetParam().tile);
        set_map(GetParam().map_w, GetParam().map_h);
        h.step();
    }

    editor::PlayState& e() { return h.editor(); }
    int pick(int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); }
    int32_t some_id() { return pick(11) - 1; }  // -1 .. 9: empty, drawn and past the last tile

    void set_map(int w, int h_cells) {
        editor::Map map(static_cast<size_t>(h_cells), editor::TileRow(static_cast<size_t>(w), 0));
        // About a third of the cells are forced to 0; the rest take any id from -1 to 9, 0
        // included.
        for (editor::TileRow& row : map)
            for (int32_t& id : row) id = pick(3) == 0 ? 0 : some_id();
        e().tilemap_array = map;
        e().update_tilemap();
    }

    void stamp() {
        // Blocks are 1 to 3 rows by 1 to 3 columns.
        editor::Selection block(static_cast<size_t>(1 + pick(3)), editor::TileRow(static_cast<size_t>(1 + pick(3))));
        for (editor::TileRow& row : block)
            for (int32_t& id : row) id = some_id();
        // pick(width + 2) - 1 gives -1 to width, so a stamp may start one cell off any edge and be
        // clipped.
        const int x = pick(e().tilemap_width + 2) - 1, y = pick(e().tilemap_height + 2) - 1;
        log << "stamp at " << x << "," << y << "; ";
        e().paint_to_array(e().tilemap_array, block, x, y);
        e().update_tilemap();
    }

    void other_tool() {
        // Unlike stamp, fill and random tile start only on cells inside the map.
        const int x = pick(e().tilemap_width), y = pick(e().tilemap_height);
        if (pick(2) == 0) {
            log << "fill at " << x << "," << y << "; ";
            e().fill(e().tilemap_array, {{some_id(), some_id()}}, x, y);
        } else {
            log << "random tile at " << x << "," << y << "; ";
            e().paint_random(e().tilemap_array, {{1, 2, 3}}, x, y);
        }
        e().update_tilemap();
    }

    void shift_or_trim() {
        switch (pick(5)) {
            case 0: log << "W; "; e().push_up(); break;
            case 1: log << "S; "; e().push_down(); break;
            case 2: log << "A; "; e().push_left(); break;
            case 3: log << "D; "; e().push_right(); break;
            default: log << "Q; "; e().trim(); break;
        }
    }

    void scroll() {
        engine::Point& s = e().map_cam->scroll;
        switch (pick(4)) {
            case 0: s.x += pick(11) - 5; break;  // a few whole pixels
            case 1: s.y += pick(11) - 5; break;
            // Fractions of a pixel: up to 500 / 128, about 3.9, across and 500 / 96, about 5.2,
            // down.
            case 2: s.x += (pick(1000) - 500) / 128.0, s.y += (pick(1000) - 500) / 96.0; break;
            default:  // anywhere over the map
                s.x = pick(e().tilemap_width * e().tilemap->tile_width + 960) - 480.0 - e().tilemap->width * 0.5;
                s.y = pick(e().tilemap_height * e().tilemap->tile_height + 720) - 360.0 - e().tilemap->height * 0.5;
        }
        log << "scroll " << s.x << "," << s.y << "; ";
    }

    void zoom() {
        static const double zooms[] = {1.0, 1.1, 1.2000000000000002, 1.3000000000000003, 1.5,
                                       1.7999999999999998, 1.9000000000000008, 2.0, 1.0000000000000002};
        // Half the time exactly 1; otherwise one of nine values, some a rounding step off a round
        // decimal, such as 1.0000000000000002 beside 1.0.
        e().map_cam->zoom = pick(2) == 0 ? 1.0 : zooms[pick(9)];
        log << "zoom " << e().map_cam->zoom << "; ";
    }

    void other_tileset() {
        static const int tiles[] = {1, 7, 16, 32};
        const int tile = tiles[pick(4)];
        log << "tileset of " << tile << " px; ";
        test_support::show_tileset(h, test_support::solid_tiles(tile), tile);
    }

    void random_step() {
        // Out of 20: stamp 5, other tool 2, shift or trim 2, scroll 5, zoom 2, and grid swap,
        // tileset, new map and nothing 1 each.
        const int k = pick(20);
        if (k < 5) stamp();
        else if (k < 7) other_tool();
        else if (k < 9) shift_or_trim();
        else if (k < 14) scroll();
        else if (k < 16) zoom();
        else if (k < 17) { log << "G; "; e().swap_grid(); }
        else if (k < 18) other_tileset();
        else if (k < 19) { log << "new map; "; set_map(1 + pick(GetParam().map_w), 1 + pick(GetParam().map_h)); }
        else log << "nothing; ";
    }

    std::vector<uint32_t> frame(bool kept) {
        // keeps_picture is set back to true after every draw, so the kept mode stays on between
        // frames whichever way this frame was drawn.
        e().map_cam->keeps_picture = kept;
        h.draw();
        e().map_cam->keeps_picture = true;
        return h.canvas().pixels();
    }
};

TEST_P(KeptMapPicture, EqualsTheViewDrawnAfreshInEveryFrame) {
    // Each of the 120 frames follows one to three random steps: pick(3) gives 0 to 2 and the loop
    // runs once more than that.
    for (int frame_number = 0; frame_number < 120; ++frame_number) {
        for (int k = pick(3); k >= 0; --k) random_step();
        // The kept frame is drawn first, straight after the steps, so it is the draw that meets
        // their changes.
        const std::vector<uint32_t> kept = frame(true);
        const std::vector<uint32_t> afresh = frame(false);
        size_t differing = 0, first = 0;
        for (size_t i = 0; i < kept.size(); ++i)
            if (kept[i] != afresh[i] && differing++ == 0) first = i;
        ASSERT_EQ(differing, 0u) << "frame " << frame_number << ": first at (" << first % 1280 << ", " << first / 1280
                                 << ") kept " << std::hex << kept[first] << " afresh " << afresh[first] << std::dec
                                 << "\nsteps: " << log.str();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Maps, KeptMapPicture,
    testing::Values(Scenario{"SmallMapOf16PixelTiles", 16, 16, 9, 11},
                    Scenario{"LargeMapOf16PixelTiles", 16, 150, 110, 12},
                    Scenario{"MapOf1PixelTiles", 1, 700, 500, 13},
                    Scenario{"MapOf7PixelTiles", 7, 200, 150, 14},
                    Scenario{"MapOf32PixelTiles", 32, 40, 30, 15}),
    test_support::CaseName());

}  // namespace

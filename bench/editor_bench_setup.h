#pragma once
// The real editor, headless, with a large map shown: the starting point of the
// editor benchmarks.
#include <cstdlib>

#include "tests/support/editor_fixtures.h"

namespace bench_support {

// Ids 0 to 7 in diagonal stripes, so most cells draw a tile and some draw none.
inline void fill_striped(editor::Map& map, int width, int height) {
    map.assign(static_cast<size_t>(height), editor::TileRow(static_cast<size_t>(width), 0));
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) map[static_cast<size_t>(r)][static_cast<size_t>(c)] = (r + c) % 8;
}

// The editor with the 4 x 2 solid tileset at `tile` pixels per tile, a striped map
// of `size` x `size` cells, at zoom 1 with the grid shown, after one drawn frame.
struct LargeMapEditor {
    test_support::HeadlessEditor h;

    explicit LargeMapEditor(int tile, int size = 4096) : h(prepare_environment()) {
        test_support::show_tileset(h, test_support::solid_tiles(tile), tile);
        fill_striped(h.editor().tilemap_array, size, size);
        h.editor().update_tilemap();
        h.step();
        h.draw();
    }
    editor::PlayState& e() { return h.editor(); }

private:
    static int prepare_environment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        return 1280;
    }
};

}  // namespace bench_support

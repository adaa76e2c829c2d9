#pragma once
// The headless editor with a tileset shown, and the pointer driven in tileset-view
// pixels (the view lies at the right of the game area, 320 x 360 at 1280 x 720).
#include <memory>
#include <vector>

#include "editor/play_state.h"
#include "editor/selection_box.h"
#include "editor/tileset.h"
#include "engine/image/picture.h"
#include "support/editor_fixtures.h"

namespace tileset_test {

using test_support::kPictureColor;
using test_support::solid_picture;
inline constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

struct ViewPoint {
    double x, y;
};

class TilesetScreen {
public:
    TilesetScreen() { h.step(); }

    editor::PlayState& e() { return h.editor(); }

    // What OK in the tile-size dialog does: the tile size, then the picture.
    void show(int width, int height, int tile_w, int tile_h) {
        e().tile_size.set(tile_w, tile_h);
        e().show_tileset(solid_picture(width, height));
        h.step();
    }

    void move_in_view(ViewPoint p) {
        const engine::Camera& cam = *e().tileset_cam;
        h.move_mouse(cam.x + static_cast<int>(p.x), cam.y + static_cast<int>(p.y));
    }

    // Presses at the first point, holds the button over the others one step each,
    // and releases it at the last.
    void drag(const std::vector<ViewPoint>& path) {
        move_in_view(path.front());
        h.press_left();
        h.step();
        for (size_t i = 1; i < path.size(); ++i) {
            move_in_view(path[i]);
            h.step();
        }
        h.release_left();
        h.step();
    }

    // The outline's drawn size in its own bitmap: the column and row of the black
    // line on the right and at the bottom, or -1 when cut off.
    int outline_right() const { return last_black(true); }
    int outline_bottom() const { return last_black(false); }

    test_support::HeadlessEditor h;

private:
    int last_black(bool along_x) const {
        const engine::Picture& p = editor::PlayState::i->selection_box->pixels();
        for (int k = editor::SelectionBox::kBitmapSize - 1; k >= 0; --k)
            if ((along_x ? p.at(k, 0) : p.at(0, k)) == kBlack) return k;
        return -1;
    }
};

}  // namespace tileset_test

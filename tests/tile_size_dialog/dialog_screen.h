#pragma once
// The headless editor with the tile-size dialog opened over it the way the load
// command opens it: requested during an editor step, active when that step's
// editor update returns.
#include <memory>
#include <vector>

#include "editor/dialogs/tile_dimensions_dialog.h"
#include "editor/play_state.h"
#include "engine/button.h"
#include "engine/image/picture.h"
#include "support/editor_fixtures.h"

namespace dialog_test {

using test_support::solid_picture;

class DialogScreen {
public:
    explicit DialogScreen(int width = 1280, int height = 720) : h(width, height) { h.step(); }

    editor::PlayState& e() { return h.editor(); }
    editor::TileDimensionsDialog* dialog() { return dynamic_cast<editor::TileDimensionsDialog*>(e().sub_state()); }

    // Requests the dialog and runs the step in which it opens.
    editor::TileDimensionsDialog& open(std::shared_ptr<const engine::Picture> picture) {
        e().open_sub_state(std::make_unique<editor::TileDimensionsDialog>(std::move(picture)));
        h.step();
        return *dialog();
    }

    // A fresh press of each key, seen by one step, then released.
    void press_together(const std::vector<int>& keys) {
        for (int k : keys) h.press_key(k);
        h.step();
        for (int k : keys) h.release_key(k);
        h.step();
    }

    // The OK button's centre in the game area: centred, 64 pixels below the middle.
    engine::Point ok_centre() {
        const engine::Game& g = h.game();
        return {g.width / 2.0, g.height / 2.0 + 64};
    }

    // Press and release over the button, one step each: the release step runs OK.
    void click_ok(double dx = 0) {
        const engine::Point p = ok_centre();
        h.click(static_cast<int>(p.x + dx), static_cast<int>(p.y));
    }

    test_support::HeadlessEditor h;
};

}  // namespace dialog_test

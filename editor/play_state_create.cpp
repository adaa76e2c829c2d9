// The editor's set-up: views, map, tileset picture, selection outline and texts.
#include <cmath>

#include "editor/play_state.h"
#include "editor/selection_box.h"
#include "editor/tilemap.h"
#include "editor/tileset.h"
#include "engine/game.h"

namespace editor {

PlayState* PlayState::i = nullptr;

PlayState::PlayState() = default;
PlayState::~PlayState() = default;

std::unique_ptr<engine::State> PlayState::make_fresh() const { return std::make_unique<PlayState>(); }

// Sets `i` before the base class's create and the init steps, so any of them that reads
// `PlayState::i` finds this editor. The order matters: `init_text` needs `map_cam_size` and
// `ui_cam` from `init_cams`, and `init_selection_box` places the outline using the tileset made
// just before it.
void PlayState::create() {
    i = this;
    engine::State::create();
    init_cams();
    init_array();
    init_tilemap();
    init_tileset();
    init_selection_box();
    init_text();
}

// Halves round up: with a 1001-pixel width, 0.75 × 1001 = 750.75 gives 751 and 0.25 × 1001 =
// 250.25 gives 250.
static double round_half_up(double v) { return std::floor(v + 0.5); }

void PlayState::init_cams() {
    engine::Game& g = engine::game();
    const double w = g.width, h = g.height;
    // The map view takes three quarters of the width and the full height. The tileset and palette
    // views share the right quarter, each half the height.
    map_cam_size.set(round_half_up(0.75 * w), h);
    tileset_cam_size.set(round_half_up(0.25 * w), round_half_up(0.5 * h));
    object_palette_cam_size.set(round_half_up(0.25 * w), round_half_up(0.5 * h));

    auto whole = [](double v) { return static_cast<int>(std::floor(v)); };
    auto make = [&](double x, double y, const engine::Point& size) {
        return std::make_unique<engine::Camera>(whole(x), whole(y), whole(size.x), whole(size.y), g.zoom);
    };
    auto map_view = make(0, 0, map_cam_size);
    // The tileset view starts where the map view ends, and the palette view sits below it.
    auto tileset_view = make(map_cam_size.x, 0, tileset_cam_size);
    auto palette_view = make(map_cam_size.x, tileset_cam_size.y, object_palette_cam_size);
    auto overlay = std::make_unique<engine::Camera>(0, 0, g.width, g.height, g.zoom);
    map_view->bg_color = 0xFF363543;
    tileset_view->bg_color = 0xFF1E2028;
    palette_view->bg_color = 0xFF1E2028;
    overlay->bg_color = 0x00FFFFFF;
    // The game's camera list owns the cameras; the fields keep only the pointers that `add`
    // returns.
    map_cam = g.cameras.add(std::move(map_view));
    tileset_cam = g.cameras.add(std::move(tileset_view));
    object_palette_cam = g.cameras.add(std::move(palette_view));
    ui_cam = g.cameras.add(std::move(overlay));
}

void PlayState::init_tileset() {
    // The picture sits at (padding, padding), the same offset `place_selection_box` adds when it
    // places the outline.
    tileset = std::make_unique<Tileset>(padding, padding);
    add(tileset.get());
}

void PlayState::init_selection_box() {
    selection_box = std::make_unique<SelectionBox>();
    add(selection_box.get());
    selection_box->draw_box();
    place_selection_box();
}

void PlayState::init_text() {
    const engine::Game& g = engine::game();
    // The baseline of both bottom lines: with a height of 360 and padding of 8 it is 340.
    const double line_y = g.height - padding - 12;
    struct TextPlacement {
        std::unique_ptr<engine::Text>& field;
        double x, y, width;
        engine::TextAlign align;
        bool outline;
    };
    TextPlacement placements[] = {
        {info_text, static_cast<double>(padding), line_y, map_cam_size.x, engine::TextAlign::Left, true},
        {status_text, 0, line_y, static_cast<double>(g.width - padding), engine::TextAlign::Right, true},
        {load_text, 0, g.height * 0.5, map_cam_size.x, engine::TextAlign::Center, false},
    };
    for (TextPlacement& t : placements) {
        t.field = std::make_unique<engine::Text>(t.x, t.y, t.width);
        t.field->set_format(8, 0xFFB4A895, t.align,
                            t.outline ? engine::BorderStyle::OutlineFast : engine::BorderStyle::None, 0xFF000000);
        // `load_text` is recognised by the address of the field that the reference names.
        if (&t.field == &load_text) t.field->set_text("Click anywhere to load a tileset");
        // The info and status lines stand at the bottom edge: only their top rows can show.
        if (t.outline) t.field->set_visible_height(static_cast<int>(g.height - t.y));
        t.field->cameras = {ui_cam};
        // A zero scroll factor keeps the two bottom lines fixed in the window. `load_text` keeps
        // its default.
        if (t.outline) t.field->scroll_factor.set(0, 0);
        add(t.field.get());
    }
}

}  // namespace editor

// Placeholders for the editor operations that are still being written.
#include "editor/play_state.h"
#include "editor/selection_box.h"
#include "editor/tileset.h"

namespace editor {

void PlayState::update(double elapsed) {
    engine::State::update(elapsed);
    selection_box->visible = tileset_loaded;
    load_text->visible = !tileset_loaded;
}
bool PlayState::set_pan() { return false; }
void PlayState::camera_zoom(double, std::optional<double>) {}
engine::Point PlayState::get_mouse_tilemap_pos() const { return {}; }
engine::Point PlayState::get_map_coord_from_point(const engine::Point&) const { return {}; }
void PlayState::set_info_text() {}
void PlayState::set_status(const std::string&) {}
void PlayState::run_status_timer(double) {}
void PlayState::mouse_click_tilemap() {}
void PlayState::on_tilemap_click(double, double, const Selection&) {}
void PlayState::paint_to_array(Map&, const Selection&, int, int) {}
void PlayState::paint_random(Map&, const Selection&, int, int) {}
void PlayState::eyedrop(double, double) {}
void PlayState::fill(Map&, const Selection&, int, int) {}
void PlayState::load_tileset() {}
bool PlayState::check_save() { return false; }
bool PlayState::check_load() { return false; }
void PlayState::load_json() {}

}  // namespace editor

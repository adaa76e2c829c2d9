// The tileset view: selecting tiles with the pointer and the arrow keys, and
// showing a new tileset picture.
#include "editor/play_state.h"
#include "editor/selection_box.h"
#include "editor/tileset.h"

namespace editor {

void PlayState::mouse_click_tileset() {}
void PlayState::on_tileset_click(double, double) {}
void PlayState::on_tileset_release(double, double) {}
void PlayState::place_selection_box() {
    selection_box->set_position(padding, padding);
}
void PlayState::select_tiles(const Selection&) {}
void PlayState::offset_current_tiles(int) {}
void PlayState::show_tileset(std::shared_ptr<const engine::Picture>) {}

}  // namespace editor

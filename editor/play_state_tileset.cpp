// The tileset view: selecting tiles with the pointer and the arrow keys, and
// showing a new tileset picture.
#include "editor/play_state.h"
#include "editor/selection_box.h"
#include "editor/tileset.h"
#include "editor/tools/cell_math.h"
#include "editor/tools/tileset_selection.h"
#include "engine/game.h"

namespace editor {
namespace {

// The tileset cell under an offset from the picture's top-left corner, in view pixels.
Cell cell_under(const PlayState& editor, double dx, double dy) {
    return tileset_cell(dx, dy, editor.tileset->scale.x, editor.tileset->scale.y,
                        static_cast<int>(editor.tile_size.x), static_cast<int>(editor.tile_size.y));
}

}  // namespace

void PlayState::mouse_click_tileset() {
    const engine::Game& g = engine::game();
    // The tileset view never scrolls or zooms; the pointer is not held to the view.
    const engine::Point pos = tileset_cam->position_in_view(g.mouse.x, g.mouse.y);
    if (!tileset->overlaps_point(pos)) return;
    const double dx = pos.x - tileset->x, dy = pos.y - tileset->y;
    if (g.mouse.left.just_pressed()) on_tileset_click(dx, dy);
    if (g.mouse.left.pressed()) on_tileset_release(dx, dy);
}

void PlayState::on_tileset_click(double dx, double dy) { mouse_down_pt = cell_under(*this, dx, dy); }

void PlayState::on_tileset_release(double dx, double dy) {
    if (!mouse_down_pt) return;  // the drag entered the picture before any press on it
    mouse_up_pt = cell_under(*this, dx, dy);
    // A picture narrower than one tile holds no whole tile: every press on it
    // selects the first id alone.
    current_tiles = tileset_width_in_tiles > 0 ? selection_block(*mouse_down_pt, *mouse_up_pt, tileset_width_in_tiles)
                                               : Selection{{0}};
    place_selection_box();
}

void PlayState::place_selection_box() {
    const Cell origin = selection_origin(current_tiles, tileset_width_in_tiles);
    selection_box->set_position(origin.x * tile_size.x * tileset->scale.x + padding,
                                origin.y * tile_size.y * tileset->scale.y + padding);
    selection_box->draw_box(row0_width(current_tiles), static_cast<int>(current_tiles.size()));
}

void PlayState::select_tiles(const Selection& tiles) {
    current_tiles = tiles;
    place_selection_box();
}

void PlayState::offset_current_tiles(int d) {
    if (offset_selection(current_tiles, d, tileset_width_in_tiles, tileset_height_in_tiles)) place_selection_box();
}

void PlayState::show_tileset(std::shared_ptr<const engine::Picture> picture) {
    if (!picture || picture->empty()) return;  // nothing to show; the editor stays as it is
    tileset_loaded = true;
    tileset->update_tileset(std::move(picture));
    selection_box->scale.set(tileset->scale.x, tileset->scale.y);
    current_tiles = {{0}};
    selection_box->draw_box();
    place_selection_box();
    update_tilemap();
}

}  // namespace editor

#include "editor/tileset.h"

#include "editor/play_state.h"
#include "editor/tools/cell_math.h"

namespace editor {

Tileset::Tileset(double /*x*/, double /*y*/) : engine::Sprite(PlayState::i->padding, PlayState::i->padding) {
    make_graphic(16, 16, 0x00000000);
    cameras = {PlayState::i->tileset_cam};
}

void Tileset::update_tileset(std::shared_ptr<const engine::Picture> picture) {
    PlayState& editor = *PlayState::i;
    load_graphic(std::move(picture));
    const double w = frame_width(), h = frame_height();
    editor.tileset_width_in_tiles = floor_to_int(w / editor.tile_size.x);
    editor.tileset_height_in_tiles = floor_to_int(h / editor.tile_size.y);
    const double s = (editor.tileset_cam_size.x - 2 * editor.padding) / w;
    scale.set(s, s);
    update_hitbox();
}

}  // namespace editor

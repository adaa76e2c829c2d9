/*
 * Shows the tileset picture on the tileset camera, scaled evenly so its width fills the camera
 * width minus padding on both sides. It also records how many whole tiles the picture holds.
 * picture_column and picture_row map a view position to a picture pixel for sampling, and return
 * -1 outside the drawn picture.
 */
#include "editor/tileset.h"

#include "editor/play_state.h"
#include "editor/tools/cell_math.h"

namespace editor {

Tileset::Tileset(double /*x*/, double /*y*/) : engine::Sprite(PlayState::i->padding, PlayState::i->padding) {
    make_graphic(16, 16, 0x00000000);
    cameras = {PlayState::i->tileset_cam};
    samples_like_pointer = true;
}

void Tileset::update_tileset(std::shared_ptr<const engine::Picture> picture) {
    PlayState& editor = *PlayState::i;
    load_graphic(std::move(picture));
    const double w = frame_width(), h = frame_height();
    // A partial tile at the right or bottom edge is not counted. A 50-pixel-wide picture with
    // 16-pixel tiles gives 3 columns.
    editor.tileset_width_in_tiles = floor_to_int(w / editor.tile_size.x);
    editor.tileset_height_in_tiles = floor_to_int(h / editor.tile_size.y);
    const double s = (editor.tileset_cam_size.x - 2 * editor.padding) / w;
    scale.set(s, s);
    update_hitbox();
}

// Only where a press hits the picture (the hit test of overlaps_point, one axis at a
// time) does it show.
int Tileset::picture_column(double world_x) const {
    // The negated test also returns -1 for a NaN position.
    if (!(world_x >= x && world_x < x + width)) return -1;
    return tileset_pixel(world_x - x, scale.x, static_cast<int>(PlayState::i->tile_size.x));
}

int Tileset::picture_row(double world_y) const {
    if (!(world_y >= y && world_y < y + height)) return -1;
    return tileset_pixel(world_y - y, scale.y, static_cast<int>(PlayState::i->tile_size.y));
}

engine::Point Tileset::sampling_detail() const { return PlayState::i->tile_size; }

}  // namespace editor

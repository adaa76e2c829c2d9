// The map layer and the grid overlay: making, rebuilding, redrawing, reordering;
// and the commands that shift and trim the map.
#include "editor/play_state.h"
#include "editor/tilemap.h"
#include "editor/tileset.h"
#include "editor/tools/map_shift.h"
#include "editor/tools/map_trim.h"
#include "engine/assets.h"

namespace editor {

static const char* const kGridPicture = "assets/images/grid.png";

void PlayState::init_array() {
    tilemap_array.assign(static_cast<size_t>(tilemap_height), TileRow(static_cast<size_t>(tilemap_width), 0));
}

void PlayState::init_tilemap() {
    // Both old slots are emptied before anything is added, so the new grid takes the
    // earlier slot and the new layer the later one: the grid ends up below.
    if (grid) remove(grid.get());
    if (tilemap) remove(tilemap.get());
    const double cx = map_cam_size.x * 0.5, cy = map_cam_size.y * 0.5;
    grid = std::make_unique<engine::Tilemap>();
    grid->set_position(cx, cy);
    grid->set_alpha(0.5);
    grid->cameras = {map_cam};
    add(grid.get());
    tilemap = std::make_unique<Tilemap>(cx, cy);
    add(tilemap.get());
}

void PlayState::update_tilemap() {
    tilemap_width = row0_width(tilemap_array);
    tilemap_height = static_cast<int>(tilemap_array.size());
    if (tilemap_height != tilemap->height_in_tiles || tilemap_width != tilemap->width_in_tiles) init_tilemap();
    tilemap->update_tiles(tilemap_array, tileset->shared_pixels(), tile_size);
    // The grid is one column and one row larger than the map; every cell shows the
    // grid picture's tile 0 and is solid.
    grid->load_uniform(tilemap_width + 1, tilemap_height + 1, 0, engine::assets().get_picture(kGridPicture),
                       whole_pixels(tile_size.x), whole_pixels(tile_size.y), 0, 0);
    grid->offset.set(tilemap->width * 0.5, tilemap->height * 0.5);
}

void PlayState::swap_grid() {
    remove(grid.get(), true);
    if (grid_pos == -1)
        members.push_back(grid.get());
    else
        members.insert(members.begin(), grid.get());
    grid_pos = -grid_pos;
}

void PlayState::push_up() {
    editor::push_up(tilemap_array, tilemap_width);
    update_tilemap();
}

void PlayState::push_down() {
    editor::push_down(tilemap_array, tilemap_width);
    update_tilemap();
}

void PlayState::push_left() {
    editor::push_left(tilemap_array, tilemap_width);
    update_tilemap();
}

void PlayState::push_right() {
    editor::push_right(tilemap_array, tilemap_width);
    update_tilemap();
}

void PlayState::trim() {
    editor::trim(tilemap_array);
    update_tilemap();
}

}  // namespace editor

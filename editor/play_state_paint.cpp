// Painting with the pointer: stamp, random tile, fill, erase and pick.
#include <algorithm>

#include "editor/play_state.h"
#include "editor/tilemap.h"
#include "editor/tools/flood_fill.h"
#include "editor/tools/random_paint.h"
#include "editor/tools/stamp.h"
#include "engine/game.h"

namespace editor {

namespace key = engine::key;

void PlayState::mouse_click_tilemap() {
    const engine::Game& g = engine::game();
    // A large or panned map lies, in the view's coordinates, also under the other
    // views and beyond the window, where its cells cannot be seen: only a pointer
    // on the map view reaches the map.
    if (!map_cam->shows(g.mouse.x, g.mouse.y)) return;
    // The hit test is made on the grid before its position is taken off.
    const engine::Point p = pointer_on_layer();
    const bool over_grid = grid->overlaps_point(p);
    const double map_x = p.x - grid->x, map_y = p.y - grid->y;
    if (g.mouse.left.pressed() && over_grid) on_tilemap_click(map_x, map_y, current_tiles);
    if (g.mouse.right.pressed() && over_grid) {
        if (g.keys.pressed(key::SHIFT))
            eyedrop(map_x, map_y);
        else
            on_tilemap_click(map_x, map_y, Selection{{0}});
    }
}

void PlayState::on_tilemap_click(double x, double y, const Selection& tiles) {
    const Cell cell = map_cell_at(x, y);
    if (last_tile == cell) return;  // painted once per visit of a cell
    last_tile = cell;
    if (cell.x >= tilemap_width || cell.y >= tilemap_height) return;  // the grid's extra column or row
    const engine::Keyboard& keys = engine::game().keys;
    if (keys.pressed(key::ALT))
        fill(tilemap_array, tiles, cell.x, cell.y);
    else if (keys.pressed(key::SHIFT))
        paint_random(tilemap_array, tiles, cell.x, cell.y);
    else
        paint_to_array(tilemap_array, tiles, cell.x, cell.y);
    update_tilemap();
}

// The tools tell the map layer which cells of the shown map they wrote, so that the
// next update_tilemap redraws only those.
void PlayState::paint_to_array(Map& array, const Selection& tiles, int x, int y) {
    editor::paint_to_array(array, tiles, x, y);
    size_t block_width = 0;
    for (const TileRow& row : tiles) block_width = std::max(block_width, row.size());
    if (&array == &tilemap_array)
        tilemap->note_changed_cells({x, y, static_cast<int>(block_width), static_cast<int>(tiles.size())});
}

void PlayState::paint_random(Map& array, const Selection& tiles, int x, int y) {
    editor::paint_random(array, tiles, x, y, engine::game().random);
    if (&array == &tilemap_array) tilemap->note_changed_cells({x, y, 1, 1});
}

void PlayState::fill(Map& array, const Selection& tiles, int x, int y) {
    const CellRect written = editor::fill(array, tiles, x, y);
    if (&array == &tilemap_array) tilemap->note_changed_cells(written);
}

void PlayState::eyedrop(double x, double y) {
    const Cell cell = map_cell_at(x, y);
    // Outside the map (the grid's extra column or row) the layer holds no cell: [[0]].
    current_tiles = Selection{{tilemap->get_tile(cell.x, cell.y)}};
    place_selection_box();
}

}  // namespace editor

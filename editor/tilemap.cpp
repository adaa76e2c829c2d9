/*
 * Draws the map layer on the map camera and, on each update, chooses between reloading every tile
 * and marking only the changed cells dirty. note_changed_cells merges changes into one bounding
 * rectangle. update_tiles uses that rectangle only when the map object, picture, whole-pixel tile
 * size and the map's row count and row-0 width all match the last load. It clears the rectangle
 * either way.
 */
#include "editor/tilemap.h"

#include <algorithm>
#include <cmath>

#include "editor/play_state.h"

namespace editor {

// Rounds halves up, so 15.5 gives 16 and 15.4 gives 15.
int whole_pixels(double v) { return static_cast<int>(std::floor(v + 0.5)); }

Tilemap::Tilemap(double x, double y) {
    set_position(x, y);
    cameras = {PlayState::i->map_cam};
}

void Tilemap::note_changed_cells(const CellRect& cells) {
    if (cells.empty()) return;
    if (changed_.empty()) {
        changed_ = cells;
    } else {
        // Right and bottom are taken before left and top change, because they need the old corner.
        // For example, {2,3,4,1} merged with {5,1,1,1} gives {2,1,4,3}.
        const int right = std::max(changed_.left + changed_.width, cells.left + cells.width);
        const int bottom = std::max(changed_.top + changed_.height, cells.top + cells.height);
        changed_.left = std::min(changed_.left, cells.left);
        changed_.top = std::min(changed_.top, cells.top);
        changed_.width = right - changed_.left;
        changed_.height = bottom - changed_.top;
    }
    only_noted_changes_ = true;
}

void Tilemap::update_tiles(const Map& map, std::shared_ptr<const engine::Picture> picture, const engine::Point& size) {
    const int tw = whole_pixels(size.x), th = whole_pixels(size.y);
    const bool same_load = &map == shown_map_ && picture.get() == graphic() && tw == tile_width &&
                           th == tile_height && height_in_tiles == static_cast<int>(map.size()) &&
                           width_in_tiles == row0_width(map);
    if (same_load && only_noted_changes_) {
        mark_cells_dirty(changed_.left, changed_.top, changed_.left + changed_.width, changed_.top + changed_.height);
    } else {
        load_rows(&map, std::move(picture), tw, th, 1, 1);
        offset.set(width * 0.5, height * 0.5);
        shown_map_ = &map;
    }
    changed_ = {};
    only_noted_changes_ = false;
}

}  // namespace editor

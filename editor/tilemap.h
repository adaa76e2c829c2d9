#pragma once
// The map layer: the map's cells drawn from the tileset picture in the map view.
#include <memory>

#include "editor/tools/cell.h"
#include "editor/tools/tile_rows.h"
#include "engine/image/picture.h"
#include "engine/point.h"
#include "engine/tilemap.h"

namespace editor {

class Tilemap : public engine::Tilemap {
public:
    Tilemap(double x, double y);

    // Shows `map` (read where it is) with the picture cut into tiles of the tile
    // size in whole pixels, and centres the layer on its position.
    void update_tiles(const Map& map, std::shared_ptr<const engine::Picture> picture, const engine::Point& size);

    // Says that only these cells of the shown map have changed since the last
    // `update_tiles`; the next one, given the same map, picture and tile size, then
    // redraws just them. A change that is not noted makes it redraw everything.
    void note_changed_cells(const CellRect& cells);

private:
    const Map* shown_map_ = nullptr;
    CellRect changed_;
    bool only_noted_changes_ = false;
};

// A tile size in whole pixels: floor(v + 0.5).
int whole_pixels(double v);

}  // namespace editor

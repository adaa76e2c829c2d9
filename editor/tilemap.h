#pragma once
// The map layer: the map's cells drawn from the tileset picture in the map view.
#include <memory>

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
};

// A tile size in whole pixels: floor(v + 0.5).
int whole_pixels(double v);

}  // namespace editor

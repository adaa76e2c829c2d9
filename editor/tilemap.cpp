#include "editor/tilemap.h"

#include <cmath>

#include "editor/play_state.h"

namespace editor {

int whole_pixels(double v) { return static_cast<int>(std::floor(v + 0.5)); }

Tilemap::Tilemap(double x, double y) {
    set_position(x, y);
    cameras = {PlayState::i->map_cam};
}

void Tilemap::update_tiles(const Map& map, std::shared_ptr<const engine::Picture> picture, const engine::Point& size) {
    load_rows(&map, std::move(picture), whole_pixels(size.x), whole_pixels(size.y), 1, 1);
    offset.set(width * 0.5, height * 0.5);
}

}  // namespace editor

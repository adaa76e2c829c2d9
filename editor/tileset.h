#pragma once
// The tileset picture in the tileset view, scaled to the view's width less the padding.
#include <memory>

#include "engine/image/picture.h"
#include "engine/sprite.h"

namespace editor {

class Tileset : public engine::Sprite {
public:
    // Placed at the running editor's padding whatever x and y say.
    Tileset(double x, double y);

    // Shows the picture, sets the tileset's size in tiles and the display scale.
    void update_tileset(std::shared_ptr<const engine::Picture> picture);
};

}  // namespace editor

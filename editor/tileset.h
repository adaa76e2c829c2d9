#pragma once
// The tileset picture in the tileset view, scaled to the view's width less the padding.
// Each pixel of the view shows a pixel of the tile that a press on it selects.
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

    // The picture pixel shown under a point of the view: the pointer's offset from
    // the picture's corner divided by the scale, held within the tile a press there
    // selects.
    int picture_column(double world_x) const override;
    int picture_row(double world_y) const override;
    // The tile size, which both read.
    engine::Point sampling_detail() const override;
};

}  // namespace editor

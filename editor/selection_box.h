#pragma once
// The outline that marks the selection on the tileset picture: a black and a
// white 2-pixel rectangle drawn into the sprite's own 132 x 132 bitmap.
#include "engine/sprite.h"

namespace editor {

class SelectionBox : public engine::Sprite {
public:
    static constexpr int kBitmapSize = 132;

    SelectionBox();

    // Redraws the outline for a block of w x h tiles of the current tile size.
    void draw_box(int w = 1, int h = 1);
};

}  // namespace editor

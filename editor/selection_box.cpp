/*
 * Makes the selection outline sprite for the tileset camera and redraws it as a black outline with
 * a white one inset by one pixel.
 */
#include "editor/selection_box.h"

#include "editor/play_state.h"

namespace editor {

SelectionBox::SelectionBox() : engine::Sprite(0, 0) {
    make_graphic(kBitmapSize, kBitmapSize, 0x00FFFFFF);
    offset.set(3, 3);
    cameras = {PlayState::i->tileset_cam};
    origin.set(0, 0);
}

void SelectionBox::draw_box(int w, int h) {
    const double tw = PlayState::i->tile_size.x, th = PlayState::i->tile_size.y;
    // Clearing to transparent first means a smaller box leaves no trace of the previous, larger
    // one.
    fill(0x00FFFFFF);
    // For a 2 x 1 block of 16-pixel tiles, the black outline is 36 x 20 and the white one is 34 x
    // 18.
    draw_rect_outline(0, 0, tw * w + 4, th * h + 4, 0xFF000000, 2);
    draw_rect_outline(1, 1, tw * w + 2, th * h + 2, 0xFFFFFFFF, 2);
}

}  // namespace editor

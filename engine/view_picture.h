#pragma once
// A view's background and its tile layers kept between frames as one opaque
// picture, copied to the screen without blending or scaling in every frame.
//
// Each screen pixel of the picture shows, of every layer, the tile pixel that a
// pointer on it is on (`Tilemap::sample`), blended in the layers' order over the
// background in one pass. Only what changed is composed again: the screen
// rectangles of the cells a layer was told changed; after a scroll, the columns and
// rows that do not show what they should once the picture has moved by the scroll's
// whole screen pixels (the strips it uncovers, and any that the pointer's
// arithmetic now rounds otherwise), unless they make half the view; else the whole
// view. The picture wraps around: a scroll moves where its top-left corner lies
// instead of moving its pixels.
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/texture.h"
#include "engine/tilemap.h"
#include "engine/view_samples.h"

namespace engine {

class Camera;

class ViewPicture {
public:
    // Draws the camera's background and `layers`, in order, on `screen` through the
    // kept picture. False when the picture cannot be made; nothing is drawn then.
    bool draw(SDL_Renderer* screen, Camera& cam, const std::vector<Tilemap*>& layers);
    // How many pixels the last draw composed (a pixel composed twice counts twice).
    int64_t pixels_composed() const { return pixels_composed_; }

private:
    bool make_picture(SDL_Renderer* screen, int w, int h);
    void update(const Camera& cam, const std::vector<Tilemap*>& layers);
    bool keeps_after_move(const Camera& cam, int& dx, int& dy);
    bool shows_as_before() const;
    bool mark_stale(int dx, int dy);
    void shift_by(int dx, int dy);
    SDL_Rect screen_rect_of(const Tilemap::CellSpan& cells, const LayerSamples& samples) const;
    void compose(const SDL_Rect& area);
    void compose_piece(const SDL_Rect& area, const SDL_Rect& in_picture);
    void copy_to_screen(SDL_Renderer* screen, const Camera& cam) const;

    TexturePtr picture_;
    SDL_Renderer* screen_ = nullptr;
    int w_ = 0, h_ = 0;
    bool valid_ = false;
    // What the picture shows: the background, the layers and what each screen column
    // and row shows of them, and the zoom and scroll it was composed at.
    uint32_t bg_ = 0;
    std::vector<Tilemap*> layers_;
    std::vector<LayerSamples> samples_;
    std::vector<LayerSamples> next_samples_;
    double zoom_ = 0, scroll_x_ = 0, scroll_y_ = 0;
    int origin_x_ = 0, origin_y_ = 0;  // the picture pixel shown at the view's top-left corner
    int64_t pixels_composed_ = 0;
    std::vector<uint8_t> stale_columns_, stale_rows_;  // to compose again after a move
};

}  // namespace engine

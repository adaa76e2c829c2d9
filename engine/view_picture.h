#pragma once
// A view's background and its tile layers kept between frames as one opaque
// picture. With a software renderer every blended pixel costs the CPU in every
// frame; kept, the view costs one copy without blending per frame, and only what
// changed is composed again: the cells a layer was told changed, the strips that a
// scroll uncovers while the layers draw unscaled, or else the whole view.
//
// Composing makes exactly the calls that drawing the view afresh makes, on a
// canvas of the game area's size, so the picture holds the same pixels. The
// picture wraps around: a scroll moves where its top-left corner lies instead of
// moving its pixels.
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/texture.h"
#include "engine/tilemap.h"

namespace engine {

class Camera;

// Where pictures are composed: a surface of the game area's size with a software
// renderer of its own. It must outlive every layer drawn on it (their textures
// belong to its renderer).
class PictureCanvas {
public:
    // Makes the canvas at the first use; false when SDL fails or the size differs.
    bool ready(int width, int height);
    SDL_Renderer* renderer() const { return renderer_.get(); }
    const SDL_Surface& surface() const { return *surface_; }

private:
    SurfacePtr surface_;
    RendererPtr renderer_;
};

class ViewPicture {
public:
    // Draws the camera's background and `layers`, in order, on `screen` (clipped to
    // the camera) through the kept picture. False when the picture cannot be made;
    // nothing is drawn then.
    bool draw(SDL_Renderer* screen, Camera& cam, const std::vector<Tilemap*>& layers, PictureCanvas& canvas,
              int area_w, int area_h);

private:
    // What the picture was composed from, but the layers' own looks.
    struct Setup {
        SDL_Renderer* screen = nullptr;
        int x = 0, y = 0, w = 0, h = 0;
        double zoom = 0, scroll_x = 0, scroll_y = 0;
        uint32_t bg = 0;
        std::vector<Tilemap*> layers;
        bool operator==(const Setup&) const = default;
    };
    struct Placements;

    void update(const Setup& now, Camera& cam, PictureCanvas& canvas);
    bool moved_alike(const Placements& now, SDL_Point& moved) const;
    bool shift_by(SDL_Point moved, const std::vector<Tilemap*>& layers, Camera& cam, PictureCanvas& canvas);
    void compose(const SDL_Rect& area, const std::vector<Tilemap*>& layers, Camera& cam, PictureCanvas& canvas,
                 bool unscaled);
    void upload(const SDL_Rect& area, const SDL_Surface& from);
    void copy_to_screen(SDL_Renderer* screen) const;

    Setup setup_;
    bool valid_ = false;
    std::vector<Tilemap::Placement> placed_;  // each layer's placement when last composed
    bool unscaled_ = false;                   // every layer then drew unscaled, or drew nothing
    TexturePtr picture_;
    int origin_x_ = 0, origin_y_ = 0;  // the picture pixel shown at the camera's top-left corner
};

}  // namespace engine

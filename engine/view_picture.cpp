#include "engine/view_picture.h"

#include <algorithm>
#include <cstdint>

#include "engine/camera.h"
#include "engine/render_context.h"
#include "engine/tilemap.h"

namespace engine {

namespace {

int wrap(int v, int size) { return ((v % size) + size) % size; }

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) { return SDL_IntersectRect(&a, &b, &out); }

}  // namespace

bool PictureCanvas::ready(int width, int height) {
    if (!surface_) {
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    }
    return renderer_ && surface_->w == width && surface_->h == height;
}

// Each layer's placement in the camera as it stands.
struct ViewPicture::Placements {
    std::vector<Tilemap::Placement> of_layer;
    bool unscaled = true;  // every layer draws unscaled, or draws nothing

    Placements(const std::vector<Tilemap*>& layers, const Camera& cam) {
        for (Tilemap* layer : layers) {
            of_layer.push_back(layer->placement(cam));
            if (of_layer.back().draws && !of_layer.back().unscaled) unscaled = false;
        }
    }
};

bool ViewPicture::draw(SDL_Renderer* screen, Camera& cam, const std::vector<Tilemap*>& layers, PictureCanvas& canvas,
                       int area_w, int area_h) {
    const SDL_Rect rect{cam.x, cam.y, cam.width, cam.height};
    if (rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0 || rect.x + rect.w > area_w || rect.y + rect.h > area_h)
        return false;
    if (!canvas.ready(area_w, area_h)) return false;
    // One column more than the view: with rows not a multiple of 16 bytes apart,
    // copying the wrapped picture costs the same wherever it starts (with 960
    // pixels, some starts made the copy twice as slow).
    const int pitch_w = rect.w + 1;
    int tex_w = 0, tex_h = 0;
    if (picture_) SDL_QueryTexture(picture_.get(), nullptr, nullptr, &tex_w, &tex_h);
    if (!picture_ || setup_.screen != screen || tex_w != pitch_w || tex_h != rect.h) {
        // The canvas's ARGB rows are rows of either format: the alpha byte is not read.
        picture_ = make_streaming_texture(screen, pitch_w, rect.h, kept_picture_format(screen));
        if (!picture_) return false;
        SDL_SetTextureBlendMode(picture_.get(), SDL_BLENDMODE_NONE);
        valid_ = false;
    }
    update({screen, rect.x, rect.y, rect.w, rect.h, cam.zoom, cam.scroll.x, cam.scroll.y, cam.bg_color, layers}, cam,
           canvas);
    copy_to_screen(screen);
    return true;
}

// Composes what changed since the last frame.
void ViewPicture::update(const Setup& now, Camera& cam, PictureCanvas& canvas) {
    // Every layer's change is taken, so that each is seen once.
    std::vector<Tilemap::Change> changes;
    bool everything = !valid_;
    for (Tilemap* layer : now.layers) {
        changes.push_back(layer->take_picture_change(cam));
        everything = everything || changes.back().everything;
    }
    const Placements places(now.layers, cam);
    Setup unscrolled = now;
    unscrolled.scroll_x = setup_.scroll_x, unscrolled.scroll_y = setup_.scroll_y;
    everything = everything || !(unscrolled == setup_);
    const bool scrolled = !(unscrolled == now);
    setup_ = now;
    if (!everything && scrolled) {
        SDL_Point moved{0, 0};
        everything = !(places.unscaled && unscaled_ && moved_alike(places, moved) &&
                       shift_by(moved, now.layers, cam, canvas));
    }
    // A scaled copy samples its picture by where it is clipped: only whole views compose alike.
    if (!places.unscaled)
        for (const Tilemap::Change& c : changes) everything = everything || !SDL_RectEmpty(&c.area);
    if (everything) {
        origin_x_ = origin_y_ = 0;
        compose({now.x, now.y, now.w, now.h}, now.layers, cam, canvas, places.unscaled);
    } else {
        for (const Tilemap::Change& c : changes) compose(c.area, now.layers, cam, canvas, true);
    }
    placed_ = places.of_layer;
    unscaled_ = places.unscaled;
    valid_ = true;
}

// Whether every layer that draws has moved by the same whole pixels since the last
// frame, less than the view's size (and each draws now exactly when it drew then);
// `moved` is that move.
bool ViewPicture::moved_alike(const Placements& now, SDL_Point& moved) const {
    bool known = false;
    for (size_t i = 0; i < now.of_layer.size(); ++i) {
        const Tilemap::Placement& p = now.of_layer[i];
        if (p.draws != placed_[i].draws) return false;
        if (!p.draws) continue;
        const int64_t dx = p.x - placed_[i].x, dy = p.y - placed_[i].y;
        if (dx <= -setup_.w || dx >= setup_.w || dy <= -setup_.h || dy >= setup_.h) return false;
        const SDL_Point d{static_cast<int>(dx), static_cast<int>(dy)};
        if (known && (d.x != moved.x || d.y != moved.y)) return false;
        moved = d, known = true;
    }
    return true;
}

// Moves the picture's content by `moved` and composes the strips it uncovers;
// false when nothing of it stays in view.
bool ViewPicture::shift_by(SDL_Point moved, const std::vector<Tilemap*>& layers, Camera& cam, PictureCanvas& canvas) {
    const int w = setup_.w, h = setup_.h;
    if (moved.x <= -w || moved.x >= w || moved.y <= -h || moved.y >= h) return false;
    origin_x_ = wrap(origin_x_ - moved.x, w);
    origin_y_ = wrap(origin_y_ - moved.y, h);
    if (moved.x > 0) compose({cam.x, cam.y, moved.x, h}, layers, cam, canvas, true);
    if (moved.x < 0) compose({cam.x + w + moved.x, cam.y, -moved.x, h}, layers, cam, canvas, true);
    if (moved.y > 0) compose({cam.x, cam.y, w, moved.y}, layers, cam, canvas, true);
    if (moved.y < 0) compose({cam.x, cam.y + h + moved.y, w, -moved.y}, layers, cam, canvas, true);
    return true;
}

// Draws the background and the layers within `area` of the screen on the canvas,
// as drawing the view afresh draws them there, and puts them into the picture.
void ViewPicture::compose(const SDL_Rect& area, const std::vector<Tilemap*>& layers, Camera& cam, PictureCanvas& canvas,
                          bool unscaled) {
    const SDL_Rect view{cam.x, cam.y, cam.width, cam.height};
    SDL_Rect part;
    if (!intersect(area, view, part)) return;
    SDL_Renderer* composer = canvas.renderer();
    SDL_RenderSetClipRect(composer, &part);
    SDL_SetRenderDrawBlendMode(composer, SDL_BLENDMODE_NONE);
    set_draw_color(composer, cam.bg_color);
    SDL_RenderFillRect(composer, &part);
    const RenderContext ctx{composer, &cam};
    for (Tilemap* layer : layers) {
        if (unscaled)
            layer->draw_part(ctx, part);
        else
            layer->draw(ctx);
    }
    SDL_RenderFlush(composer);
    upload(part, canvas.surface());
}

// Copies `area` of the screen from the canvas into the picture, where the picture
// wraps it.
void ViewPicture::upload(const SDL_Rect& area, const SDL_Surface& from) {
    const int w = setup_.w, h = setup_.h;
    const int u = wrap(origin_x_ + area.x - setup_.x, w), v = wrap(origin_y_ + area.y - setup_.y, h);
    const int first_w = std::min(area.w, w - u), first_h = std::min(area.h, h - v);
    const SDL_Rect pieces[] = {{u, v, first_w, first_h},
                               {0, v, area.w - first_w, first_h},
                               {u, 0, first_w, area.h - first_h},
                               {0, 0, area.w - first_w, area.h - first_h}};
    const SDL_Point starts[] = {{area.x, area.y},
                                {area.x + first_w, area.y},
                                {area.x, area.y + first_h},
                                {area.x + first_w, area.y + first_h}};
    for (int k = 0; k < 4; ++k) {
        if (SDL_RectEmpty(&pieces[k])) continue;
        const auto* pixels = static_cast<const uint8_t*>(from.pixels) + static_cast<size_t>(starts[k].y) * from.pitch +
                             static_cast<size_t>(starts[k].x) * 4;
        SDL_UpdateTexture(picture_.get(), &pieces[k], pixels, from.pitch);
    }
}

// The picture onto the camera's rectangle, unwrapped: up to four copies without blending.
void ViewPicture::copy_to_screen(SDL_Renderer* screen) const {
    const int w = setup_.w, h = setup_.h, u = origin_x_, v = origin_y_;
    const SDL_Rect sources[] = {{u, v, w - u, h - v}, {0, v, u, h - v}, {u, 0, w - u, v}, {0, 0, u, v}};
    const SDL_Point at[] = {{0, 0}, {w - u, 0}, {0, h - v}, {w - u, h - v}};
    for (int k = 0; k < 4; ++k) {
        if (SDL_RectEmpty(&sources[k])) continue;
        const SDL_Rect dst{setup_.x + at[k].x, setup_.y + at[k].y, sources[k].w, sources[k].h};
        SDL_RenderCopy(screen, picture_.get(), &sources[k], &dst);
    }
}

}  // namespace engine

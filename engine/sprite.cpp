#include "engine/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/game.h"

namespace engine {

Sprite& Sprite::make_graphic(int w, int h, uint32_t argb) {
    auto picture = std::make_shared<Picture>();
    picture->width = w;
    picture->height = h;
    picture->pixels.assign(static_cast<size_t>(w) * h, argb);
    return load_graphic(std::move(picture));
}

Sprite& Sprite::load_graphic(std::shared_ptr<const Picture> picture) {
    picture_ = std::move(picture);
    texture_dirty_ = true;
    width = frame_width();
    height = frame_height();
    center_origin();
    return *this;
}

Picture& Sprite::own_pixels() {
    if (!picture_) picture_ = std::make_shared<Picture>();
    if (picture_.use_count() > 1) picture_ = std::make_shared<Picture>(*picture_);
    texture_dirty_ = true;
    return const_cast<Picture&>(*picture_);
}

void Sprite::fill(uint32_t argb) {
    Picture& p = own_pixels();
    std::fill(p.pixels.begin(), p.pixels.end(), argb);
}

void Sprite::draw_rect_outline(double rx, double ry, double rw, double rh, uint32_t argb, double thickness) {
    Picture& p = own_pixels();
    double half = thickness / 2;
    // A pixel belongs to the stroke when its centre lies in the band around an edge.
    auto in_band = [half](double centre, double edge) { return centre >= edge - half && centre < edge + half; };
    for (int py = 0; py < p.height; ++py) {
        double cy = py + 0.5;
        bool within_y = cy >= ry - half && cy < ry + rh + half;
        for (int px = 0; px < p.width && within_y; ++px) {
            double cx = px + 0.5;
            if (cx < rx - half || cx >= rx + rw + half) continue;
            if (in_band(cx, rx) || in_band(cx, rx + rw) || in_band(cy, ry) || in_band(cy, ry + rh))
                p.pixels[static_cast<size_t>(py) * p.width + px] = argb;
        }
    }
}

void Sprite::update_hitbox() {
    width = std::abs(scale.x) * frame_width();
    height = std::abs(scale.y) * frame_height();
    offset.set(-0.5 * (width - frame_width()), -0.5 * (height - frame_height()));
    center_origin();
}

void Sprite::screen_center() {
    x = (game().width - width) / 2;
    y = (game().height - height) / 2;
}

void Sprite::draw(const RenderContext& ctx) {
    if (!picture_ || picture_->empty() || alpha <= 0) return;
    if (texture_dirty_ || texture_owner_ != ctx.renderer || !texture_) {
        texture_ = make_texture(ctx.renderer, *picture_);
        texture_owner_ = ctx.renderer;
        texture_dirty_ = false;
    }
    if (!texture_) return;
    const Camera& cam = *ctx.camera;
    double left = cam.screen_x(frame_left(), scroll_factor.x);
    double top = cam.screen_y(frame_top(), scroll_factor.y);
    double right = left + frame_width() * scale.x * cam.zoom;
    double bottom = top + frame_height() * scale.y * cam.zoom;
    SDL_Rect dst{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)), 0, 0};
    dst.w = static_cast<int>(std::floor(right)) - dst.x;
    dst.h = static_cast<int>(std::floor(bottom)) - dst.y;
    if (dst.w <= 0 || dst.h <= 0) return;
    SDL_SetTextureAlphaMod(texture_.get(), static_cast<Uint8>(std::lround(alpha * 255)));
    SDL_RenderCopy(ctx.renderer, texture_.get(), nullptr, &dst);
}

}  // namespace engine

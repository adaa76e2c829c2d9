#include "engine/sprite.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/look_record.h"

namespace engine {
namespace {

// Of `count` source pixels drawn from screen position `start`, each `scale` screen
// pixels wide, the run that shows within [lo, hi), and where it lands.
struct Span {
    int src = 0, src_len = 0, dst = 0, dst_len = 0;
};

std::optional<Span> visible_span(double start, double scale, int count, int lo, int hi) {
    if (!std::isfinite(start) || !(scale > 0) || !std::isfinite(scale) || count <= 0) return std::nullopt;
    const double first = std::max(0.0, std::floor((lo - start) / scale));
    const double last = std::min(static_cast<double>(count), std::ceil((hi - start) / scale));
    if (!(last > first)) return std::nullopt;
    const int dst0 = static_cast<int>(std::floor(start + first * scale));
    const int dst1 = static_cast<int>(std::floor(start + last * scale));
    if (dst1 <= dst0) return std::nullopt;
    return Span{static_cast<int>(first), static_cast<int>(last - first), dst0, dst1 - dst0};
}

bool is_software(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Nearest-neighbour scaling of a part of the picture, sampling each destination
// pixel's centre in 16.16 fixed point, as the software renderer's own stretch does.
void scale_nearest(const Picture& picture, const SDL_Rect& src, int dst_w, int dst_h, std::vector<uint32_t>& out) {
    out.resize(static_cast<size_t>(dst_w) * dst_h);
    const uint32_t inc_x = (static_cast<uint32_t>(src.w) << 16) / static_cast<uint32_t>(dst_w);
    const uint32_t inc_y = (static_cast<uint32_t>(src.h) << 16) / static_cast<uint32_t>(dst_h);
    uint32_t pos_y = inc_y / 2;
    for (int y = 0; y < dst_h; ++y, pos_y += inc_y) {
        const uint32_t* row = picture.pixels.data() + static_cast<size_t>(src.y + (pos_y >> 16)) * picture.width + src.x;
        uint32_t* target = out.data() + static_cast<size_t>(y) * dst_w;
        uint32_t pos_x = inc_x / 2;
        for (int x = 0; x < dst_w; ++x, pos_x += inc_x) target[x] = row[pos_x >> 16];
    }
}

// Narrows a copy of `src` onto a `dst` of the same size to the part of the source
// inside `shown`; false when nothing of it is.
bool narrow_to(const SDL_Rect& shown, SDL_Rect& src, SDL_Rect& dst) {
    SDL_Rect part;
    if (!SDL_IntersectRect(&src, &shown, &part)) return false;
    dst = SDL_Rect{dst.x + (part.x - src.x), dst.y + (part.y - src.y), part.w, part.h};
    src = part;
    return true;
}

// floor(offset / scale) as an index below `count`; -1 when it is none.
int index_under(double offset, double scale, int count) {
    const double index = std::floor(offset / scale);
    return index >= 0 && index < count ? static_cast<int>(index) : -1;
}

// The picture index that each of `count` screen pixels from `first` shows, as
// `index_at` gives it for the pixel (-1 for none), with the pixels that show
// nothing cut from both ends; `start` is the screen pixel of the first entry left.
template <typename IndexAt>
std::vector<int> sample_table(int first, int count, int& start, IndexAt index_at) {
    std::vector<int> table(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) table[static_cast<size_t>(i)] = index_at(first + i);
    const auto shows = [](int index) { return index >= 0; };
    const auto begin = std::find_if(table.begin(), table.end(), shows);
    const auto end = std::find_if(table.rbegin(), table.rend(), shows).base();
    start = first + static_cast<int>(begin - table.begin());
    return begin < end ? std::vector<int>(begin, end) : std::vector<int>{};
}

}  // namespace

int Sprite::picture_column(double world_x) const {
    return scale.x > 0 ? index_under(world_x - frame_left(), scale.x, frame_width()) : -1;
}

int Sprite::picture_row(double world_y) const {
    return scale.y > 0 ? index_under(world_y - frame_top(), scale.y, frame_height()) : -1;
}

SampleTables Sprite::sample_tables(const Camera& cam) const {
    const auto in_picture = [](int index, int size) { return index >= 0 && index < size ? index : -1; };
    SampleTables t;
    t.columns = sample_table(cam.x, cam.width, t.left, [&](int px) {
        const double world_x = cam.position_in_view(px, cam.y).x + cam.scroll.x * scroll_factor.x;
        return in_picture(picture_column(world_x), frame_width());
    });
    t.rows = sample_table(cam.y, cam.height, t.top, [&](int py) {
        const double world_y = cam.position_in_view(cam.x, py).y + cam.scroll.y * scroll_factor.y;
        return in_picture(picture_row(world_y), frame_height());
    });
    return t;
}

SamplingKey Sprite::sampling_key(const Camera& cam) const {
    const Point detail = sampling_detail();
    return {static_cast<double>(cam.x), static_cast<double>(cam.y), static_cast<double>(cam.width),
            static_cast<double>(cam.height), cam.zoom, cam.initial_zoom, cam.scroll.x, cam.scroll.y,
            x, y, width, height, scale.x, scale.y, offset.x, offset.y, origin.x, origin.y,
            scroll_factor.x, scroll_factor.y, static_cast<double>(frame_width()),
            static_cast<double>(frame_height()), detail.x, detail.y};
}

SDL_Texture* Sprite::scaled_texture(SDL_Renderer* renderer, const SDL_Rect& src, int dst_w, int dst_h) {
    const bool same = scaled_.texture && SDL_RectEquals(&scaled_.src, &src) && scaled_.dst_w == dst_w &&
                      scaled_.dst_h == dst_h;
    if (same) return scaled_.texture.get();
    std::vector<uint32_t> pixels;
    scale_nearest(*picture_, src, dst_w, dst_h, pixels);
    scaled_.cover = cover_of(pixels.data(), dst_w, dst_h);
    Picture scaled{dst_w, dst_h, std::move(pixels)};
    scaled_.texture = make_texture(renderer, scaled);
    scaled_.src = src;
    scaled_.dst_w = dst_w;
    scaled_.dst_h = dst_h;
    return scaled_.texture.get();
}

Sprite& Sprite::make_graphic(int w, int h, uint32_t argb) {
    auto picture = std::make_shared<Picture>();
    picture->width = w;
    picture->height = h;
    picture->pixels.assign(static_cast<size_t>(w) * h, argb);
    return load_graphic(std::move(picture));
}

Sprite& Sprite::load_graphic(std::shared_ptr<const Picture> picture) {
    picture_ = std::move(picture);
    picture_stamp_ = new_look_stamp();
    texture_dirty_ = true;
    width = frame_width();
    height = frame_height();
    center_origin();
    return *this;
}

Picture& Sprite::own_pixels() {
    if (!picture_) picture_ = std::make_shared<Picture>();
    if (picture_.use_count() > 1) picture_ = std::make_shared<Picture>(*picture_);
    picture_stamp_ = new_look_stamp();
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

bool Sprite::record_look(LookRecord& look) const {
    look.add(x, y, scroll_factor.x, scroll_factor.y);
    record_look_but_place(look);
    return true;
}

void Sprite::record_look_but_place(LookRecord& look) const {
    look.add(offset.x, offset.y, origin.x, origin.y, scale.x, scale.y, alpha, picture_stamp_);
    // A sprite that samples like the pointer shows what its hit box and its own
    // sampling numbers let through.
    if (samples_like_pointer) {
        const Point detail = sampling_detail();
        look.add(width, height, detail.x, detail.y);
    }
}

void Sprite::draw(const RenderContext& ctx) {
    if (!picture_ || picture_->empty() || alpha <= 0) return;
    if (samples_like_pointer) {
        if (texture_dirty_) {
            sampled_.forget();
            texture_.reset();
            texture_dirty_ = false;
        }
        const Camera& cam = *ctx.camera;
        sampled_.draw(ctx.renderer, *picture_, sampling_key(cam), [&] { return sample_tables(cam); },
                      static_cast<Uint8>(std::lround(alpha * 255)));
        return;
    }
    if (texture_dirty_ || texture_owner_ != ctx.renderer || !texture_) {
        scaled_.texture.reset();
        texture_ = make_texture(ctx.renderer, *picture_);
        cover_ = cover_of(picture_->pixels.data(), picture_->width, picture_->height);
        texture_owner_ = ctx.renderer;
        texture_dirty_ = false;
    }
    if (!texture_) return;
    const Camera& cam = *ctx.camera;
    double left = cam.screen_x(frame_left(), scroll_factor.x);
    double top = cam.screen_y(frame_top(), scroll_factor.y);
    // Only the whole source pixels that show in the camera are copied: a sprite
    // scaled far beyond the view (a huge or very narrow picture) is then never handed
    // to the renderer at full size, which SDL's software renderer would scale through
    // a temporary surface as large as the whole destination.
    auto xs = visible_span(left, scale.x * cam.zoom, frame_width(), cam.x, cam.x + cam.width);
    auto ys = visible_span(top, scale.y * cam.zoom, frame_height(), cam.y, cam.y + cam.height);
    if (!xs || !ys) return;
    SDL_Rect src{xs->src, ys->src, xs->src_len, ys->src_len};
    SDL_Rect dst{xs->dst, ys->dst, xs->dst_len, ys->dst_len};
    SDL_Texture* texture = texture_.get();
    const PixelCover* cover = &cover_;
    const bool scaled = src.w != dst.w || src.h != dst.h;
    if (scaled && is_software(ctx.renderer)) {
        if (SDL_Texture* copy = scaled_texture(ctx.renderer, src, dst.w, dst.h)) {
            texture = copy;
            src = SDL_Rect{0, 0, dst.w, dst.h};
            cover = &scaled_.cover;
        }
    }
    // Wholly transparent pixels leave the screen as it was, so pixel for pixel copies
    // skip them; an opaque picture drawn at full alpha is copied without blending.
    if (src.w == dst.w && src.h == dst.h && !narrow_to(cover->shown, src, dst)) return;
    const auto alpha_mod = static_cast<Uint8>(std::lround(alpha * 255));
    SDL_SetTextureAlphaMod(texture, alpha_mod);
    SDL_SetTextureBlendMode(texture, cover->opaque && alpha_mod == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(ctx.renderer, texture, &src, &dst);
}

}  // namespace engine

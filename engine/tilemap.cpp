#include "engine/tilemap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/camera.h"

namespace engine {

void Tilemap::load_graphic(std::shared_ptr<const Picture> graphic, int tile_w, int tile_h, int draw_idx,
                           int collide_idx) {
    graphic_ = std::move(graphic);
    tile_width = std::max(tile_w, 0);
    tile_height = std::max(tile_h, 0);
    draw_index = draw_idx;
    collide_index = collide_idx;
    bool cuttable = graphic_ && tile_width > 0 && tile_height > 0;
    tiles_per_row_ = cuttable ? graphic_->width / tile_width : 0;
    tile_count_ = cuttable ? tiles_per_row_ * (graphic_->height / tile_height) : 0;
    width = static_cast<double>(width_in_tiles) * tile_width;
    height = static_cast<double>(height_in_tiles) * tile_height;
    mark_dirty();
}

void Tilemap::load_rows(const TileIdRows* rows, std::shared_ptr<const Picture> graphic, int tile_w, int tile_h,
                        int draw_idx, int collide_idx) {
    rows_ = rows;
    uniform_ = false;
    height_in_tiles = rows ? static_cast<int>(rows->size()) : 0;
    width_in_tiles = rows && !rows->empty() ? static_cast<int>((*rows)[0].size()) : 0;
    load_graphic(std::move(graphic), tile_w, tile_h, draw_idx, collide_idx);
}

void Tilemap::load_uniform(int w_tiles, int h_tiles, int32_t id, std::shared_ptr<const Picture> graphic, int tile_w,
                           int tile_h, int draw_idx, int collide_idx) {
    rows_ = nullptr;
    uniform_ = true;
    uniform_id_ = id;
    width_in_tiles = std::max(w_tiles, 0);
    height_in_tiles = std::max(h_tiles, 0);
    load_graphic(std::move(graphic), tile_w, tile_h, draw_idx, collide_idx);
}

int32_t Tilemap::get_tile(int column, int row) const {
    if (column < 0 || row < 0 || column >= width_in_tiles || row >= height_in_tiles) return 0;
    if (uniform_) return uniform_id_;
    if (!rows_ || static_cast<size_t>(row) >= rows_->size()) return 0;
    const auto& r = (*rows_)[static_cast<size_t>(row)];
    return static_cast<size_t>(column) < r.size() ? r[static_cast<size_t>(column)] : 0;
}

bool Tilemap::overlaps_point(const Point& p) const {
    double dx = p.x - x, dy = p.y - y;
    if (!(dx >= 0 && dy >= 0 && dx < width && dy < height) || tile_width <= 0 || tile_height <= 0) return false;
    int column = static_cast<int>(std::floor(dx / tile_width));
    int row = static_cast<int>(std::floor(dy / tile_height));
    return get_tile(column, row) >= collide_index;
}

const uint32_t* Tilemap::tile_pixels(int32_t id) const {
    if (id < draw_index || id < 0 || id >= tile_count_) return nullptr;
    int tx = (id % tiles_per_row_) * tile_width;
    int ty = (id / tiles_per_row_) * tile_height;
    return graphic_->pixels.data() + static_cast<size_t>(ty) * graphic_->width + tx;
}

void Tilemap::render_cells(ViewCache& cache, std::vector<uint32_t>& buffer) const {
    int cols = cache.c1 - cache.c0, rows = cache.r1 - cache.r0;
    size_t stride = static_cast<size_t>(cols) * tile_width;
    buffer.assign(stride * static_cast<size_t>(rows) * tile_height, 0);
    size_t tile_row_bytes = static_cast<size_t>(tile_width) * 4;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const uint32_t* src = tile_pixels(get_tile(cache.c0 + c, cache.r0 + r));
            if (!src) continue;
            uint32_t* dst = buffer.data() + static_cast<size_t>(r) * tile_height * stride +
                            static_cast<size_t>(c) * tile_width;
            for (int py = 0; py < tile_height; ++py)
                std::memcpy(dst + py * stride, src + static_cast<size_t>(py) * graphic_->width, tile_row_bytes);
        }
    }
}

void Tilemap::draw(const RenderContext& ctx) {
    if (!graphic_ || tile_count_ == 0 || width_in_tiles == 0 || height_in_tiles == 0 || alpha <= 0) return;
    const Camera& cam = *ctx.camera;
    // The world rectangle that the view shows, and the map's top-left corner in it.
    double view_left = cam.scroll.x * scroll_factor.x + cam.view_offset_x();
    double view_top = cam.scroll.y * scroll_factor.y + cam.view_offset_y();
    double left = x - offset.x, top = y - offset.y;
    auto clamp_cells = [](double v, int n) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(n))); };
    ViewCache& cache = caches_[&cam];
    int c0 = clamp_cells(std::floor((view_left - left) / tile_width), width_in_tiles);
    int c1 = clamp_cells(std::ceil((view_left + cam.width / cam.zoom - left) / tile_width), width_in_tiles);
    int r0 = clamp_cells(std::floor((view_top - top) / tile_height), height_in_tiles);
    int r1 = clamp_cells(std::ceil((view_top + cam.height / cam.zoom - top) / tile_height), height_in_tiles);
    if (c1 <= c0 || r1 <= r0) return;

    bool same_view = cache.c0 == c0 && cache.c1 == c1 && cache.r0 == r0 && cache.r1 == r1;
    if (!same_view || cache.generation != generation_ || cache.renderer != ctx.renderer || !cache.texture) {
        cache.c0 = c0, cache.c1 = c1, cache.r0 = r0, cache.r1 = r1;
        int tex_w = (c1 - c0) * tile_width, tex_h = (r1 - r0) * tile_height;
        if (!cache.texture || cache.renderer != ctx.renderer || cache.tex_w != tex_w || cache.tex_h != tex_h) {
            cache.texture = make_streaming_texture(ctx.renderer, tex_w, tex_h);
            cache.tex_w = tex_w, cache.tex_h = tex_h;
            cache.renderer = ctx.renderer;
        }
        if (!cache.texture) return;
        render_cells(cache, scratch_);
        upload_pixels(cache.texture.get(), scratch_.data(), tex_w, tex_h);
        cache.generation = generation_;
    }
    double sx = cam.screen_x(left + static_cast<double>(c0) * tile_width, scroll_factor.x);
    double sy = cam.screen_y(top + static_cast<double>(r0) * tile_height, scroll_factor.y);
    double ex = sx + cache.tex_w * cam.zoom, ey = sy + cache.tex_h * cam.zoom;
    SDL_Rect dst{static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy)), 0, 0};
    dst.w = static_cast<int>(std::floor(ex)) - dst.x;
    dst.h = static_cast<int>(std::floor(ey)) - dst.y;
    SDL_SetTextureAlphaMod(cache.texture.get(), static_cast<Uint8>(std::lround(alpha * 255)));
    SDL_RenderCopy(ctx.renderer, cache.texture.get(), nullptr, &dst);
}

}  // namespace engine

#include "engine/tilemap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "engine/camera.h"

namespace engine {

namespace {

// No renderer makes a texture larger than this on a side.
constexpr int64_t kLargestTexture = 1 << 16;

// A pixel with its alpha scaled by alpha_byte / 255.
uint32_t faded(uint32_t argb, uint8_t alpha_byte) {
    const uint32_t a = ((argb >> 24) * alpha_byte + 127) / 255;
    return (argb & 0x00FFFFFFu) | (a << 24);
}

// The first screen pixel at or right of v: a pixel belongs to the cell that holds
// its left edge, as the pointer's pixel does. The cells that a view shows lie
// within a tile of it, so only a view zoomed far out reaches the bounds; no value
// leaves the int range.
int screen_pixel(double v) {
    constexpr double kFar = 1 << 29;  // the difference of two stays an int too
    return static_cast<int>(std::ceil(v > -kFar ? (v < kFar ? v : kFar) : -kFar));
}

}  // namespace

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
    faded_id_ = -1;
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
    w_tiles = std::max(w_tiles, 0);
    h_tiles = std::max(h_tiles, 0);
    // The cells are fixed by these values alone: loading the same again changes nothing to redraw.
    auto loaded = std::tie(width_in_tiles, height_in_tiles, uniform_id_, tile_width, tile_height, draw_index,
                           collide_index);
    if (uniform_ && !rows_ && graphic == graphic_ &&
        loaded == std::tie(w_tiles, h_tiles, id, tile_w, tile_h, draw_idx, collide_idx))
        return;
    rows_ = nullptr;
    uniform_ = true;
    uniform_id_ = id;
    width_in_tiles = w_tiles;
    height_in_tiles = h_tiles;
    load_graphic(std::move(graphic), tile_w, tile_h, draw_idx, collide_idx);
}

const std::vector<int32_t>* Tilemap::row_at(int row) const {
    if (uniform_ || !rows_ || row < 0 || static_cast<size_t>(row) >= rows_->size()) return nullptr;
    return &(*rows_)[static_cast<size_t>(row)];
}

int32_t Tilemap::get_tile(int column, int row) const {
    if (column < 0 || row < 0 || column >= width_in_tiles || row >= height_in_tiles) return 0;
    if (uniform_) return uniform_id_;
    const std::vector<int32_t>* r = row_at(row);
    return r && static_cast<size_t>(column) < r->size() ? (*r)[static_cast<size_t>(column)] : 0;
}

bool Tilemap::overlaps_point(const Point& p) const {
    double dx = p.x - x, dy = p.y - y;
    if (!(dx >= 0 && dy >= 0 && dx < width && dy < height) || tile_width <= 0 || tile_height <= 0) return false;
    int column = static_cast<int>(std::floor(dx / tile_width));
    int row = static_cast<int>(std::floor(dy / tile_height));
    return get_tile(column, row) >= collide_index;
}

void Tilemap::mark_cells_dirty(int c0, int r0, int c1, int r1) {
    const CellSpan changed{c0, r0, c1, r1};
    if (changed.empty()) return;
    look_stamp_ = new_look_stamp();
    auto grow = [&changed](CellSpan& d) {
        d = d.empty() ? changed
                      : CellSpan{std::min(d.c0, changed.c0), std::min(d.r0, changed.r0), std::max(d.c1, changed.c1),
                                 std::max(d.r1, changed.r1)};
    };
    for (auto& [key, cache] : caches_) grow(cache.dirty);
    for (auto& [camera, mark] : picture_marks_) grow(mark.changed);
}

bool Tilemap::draws_anything() const {
    return graphic_ && tile_count_ > 0 && width_in_tiles > 0 && height_in_tiles > 0 && alpha > 0;
}

uint8_t Tilemap::alpha_byte() const { return static_cast<uint8_t>(std::lround(std::min(alpha, 1.0) * 255)); }

Tilemap::TileSource Tilemap::tile_source(int32_t id, uint8_t alpha_byte) {
    if (!drawn(id)) return {};
    const int tx = (id % tiles_per_row_) * tile_width, ty = (id / tiles_per_row_) * tile_height;
    const uint32_t* first = graphic_->pixels.data() + static_cast<size_t>(ty) * graphic_->width + tx;
    if (alpha_byte == 255) return {first, graphic_->width};
    if (faded_id_ != id || faded_alpha_ != alpha_byte) {
        faded_tile_.resize(static_cast<size_t>(tile_width) * tile_height);
        for (int py = 0; py < tile_height; ++py)
            for (int px = 0; px < tile_width; ++px)
                faded_tile_[static_cast<size_t>(py) * tile_width + px] =
                    faded(first[static_cast<size_t>(py) * graphic_->width + px], alpha_byte);
        faded_id_ = id, faded_alpha_ = alpha_byte;
    }
    return {faded_tile_.data(), tile_width};
}

// One pixel per cell: the tile of id n is pixel n of the picture.
void Tilemap::render_single_pixel_cells(const CellSpan& part, uint32_t* out, int pitch, uint8_t alpha_byte) const {
    const uint32_t* pixels = graphic_->pixels.data();
    for (int r = part.r0; r < part.r1; ++r, out += pitch) {
        const std::vector<int32_t>* row = row_at(r);
        const int stored = row ? static_cast<int>(std::min<size_t>(row->size(), INT32_MAX)) : 0;
        for (int c = part.c0; c < part.c1; ++c) {
            const int32_t id = uniform_ ? uniform_id_ : (c < stored ? (*row)[static_cast<size_t>(c)] : 0);
            const uint32_t argb = drawn(id) ? pixels[id] : 0;
            out[c - part.c0] = alpha_byte == 255 ? argb : faded(argb, alpha_byte);
        }
    }
}

// Writes every pixel of the cells in `part` to `out` (`pitch` pixels per row);
// cells that draw nothing become transparent.
void Tilemap::render_cells(const CellSpan& part, uint32_t* out, int pitch, uint8_t alpha_byte) {
    if (tile_width == 1 && tile_height == 1) return render_single_pixel_cells(part, out, pitch, alpha_byte);
    const size_t tile_row_bytes = static_cast<size_t>(tile_width) * sizeof(uint32_t);
    for (int r = part.r0; r < part.r1; ++r) {
        const std::vector<int32_t>* row = row_at(r);
        uint32_t* line = out + static_cast<size_t>(r - part.r0) * tile_height * pitch;
        for (int c = part.c0; c < part.c1; ++c) {
            const int32_t id = uniform_ ? uniform_id_ : (row && static_cast<size_t>(c) < row->size() ? (*row)[c] : 0);
            const TileSource src = tile_source(id, alpha_byte);
            uint32_t* dst = line + static_cast<size_t>(c - part.c0) * tile_width;
            for (int py = 0; py < tile_height; ++py, dst += pitch) {
                if (src.pixels)
                    std::memcpy(dst, src.pixels + static_cast<size_t>(py) * src.stride, tile_row_bytes);
                else
                    std::memset(dst, 0, tile_row_bytes);
            }
        }
    }
}

bool Tilemap::render_into_texture(ViewCache& cache, const CellSpan& part) {
    SDL_Rect rect{(part.c0 - cache.cells.c0) * tile_width, (part.r0 - cache.cells.r0) * tile_height,
                  (part.c1 - part.c0) * tile_width, (part.r1 - part.r0) * tile_height};
    void* pixels = nullptr;
    int pitch_bytes = 0;
    if (SDL_LockTexture(cache.texture.get(), &rect, &pixels, &pitch_bytes) != 0) return false;
    render_cells(part, static_cast<uint32_t*>(pixels), pitch_bytes / 4, cache.alpha);
    SDL_UnlockTexture(cache.texture.get());
    return true;
}

Tilemap::CellSpan Tilemap::visible_cells(const Camera& cam) const {
    // The world rectangle that the view shows, and the map's top-left corner in it.
    double view_left = cam.scroll.x * scroll_factor.x + cam.view_offset_x();
    double view_top = cam.scroll.y * scroll_factor.y + cam.view_offset_y();
    double left = x - offset.x, top = y - offset.y;
    // Held to 0 .. n before the conversion; a view whose numbers are not finite shows no cells.
    auto clamp_cells = [](double v, int n) { return v > 0 ? (v < n ? static_cast<int>(v) : n) : 0; };
    return {clamp_cells(std::floor((view_left - left) / tile_width), width_in_tiles),
            clamp_cells(std::floor((view_top - top) / tile_height), height_in_tiles),
            clamp_cells(std::ceil((view_left + cam.width / cam.zoom - left) / tile_width), width_in_tiles),
            clamp_cells(std::ceil((view_top + cam.height / cam.zoom - top) / tile_height), height_in_tiles)};
}

// Brings the cached texture up to date for these cells; false when there is none.
bool Tilemap::refresh_cache(ViewCache& cache, const CellSpan& cells, SDL_Renderer* renderer, uint8_t alpha_byte) {
    const bool whole = !(cache.cells == cells) || cache.generation != generation_ || !cache.texture ||
                       cache.alpha != alpha_byte;
    if (whole) {
        const int64_t wide = int64_t{cells.c1 - cells.c0} * tile_width, high = int64_t{cells.r1 - cells.r0} * tile_height;
        if (wide > kLargestTexture || high > kLargestTexture) return false;  // a view zoomed far out
        const int tex_w = static_cast<int>(wide), tex_h = static_cast<int>(high);
        if (!cache.texture || cache.tex_w != tex_w || cache.tex_h != tex_h) {
            cache.texture = make_streaming_texture(renderer, tex_w, tex_h);
            cache.tex_w = tex_w, cache.tex_h = tex_h;
        }
        if (!cache.texture) return false;
        cache.cells = cells, cache.alpha = alpha_byte, cache.generation = generation_;
        cache.dirty = {};
        if (!render_into_texture(cache, cells)) cache.generation = ~0ull;
        return true;
    }
    const CellSpan part{std::max(cache.dirty.c0, cells.c0), std::max(cache.dirty.r0, cells.r0),
                        std::min(cache.dirty.c1, cells.c1), std::min(cache.dirty.r1, cells.r1)};
    cache.dirty = {};
    if (!part.empty() && !render_into_texture(cache, part)) cache.generation = ~0ull;
    return true;
}

void Tilemap::draw(const RenderContext& ctx) {
    if (!draws_anything()) return;
    const Camera& cam = *ctx.camera;
    const CellSpan cells = visible_cells(cam);
    if (cells.empty()) return;
    ViewCache& cache = caches_[{&cam, ctx.renderer}];
    if (!refresh_cache(cache, cells, ctx.renderer, alpha_byte())) return;

    const SDL_Rect dst = screen_rect(cam, cells);
    SDL_RenderCopy(ctx.renderer, cache.texture.get(), nullptr, &dst);
}

SDL_Rect Tilemap::screen_rect(const Camera& cam, const CellSpan& cells) const {
    const double left = x - offset.x, top = y - offset.y;
    const double sx = cam.screen_x(left + static_cast<double>(cells.c0) * tile_width, scroll_factor.x);
    const double sy = cam.screen_y(top + static_cast<double>(cells.r0) * tile_height, scroll_factor.y);
    const double ex = sx + static_cast<double>(cells.c1 - cells.c0) * tile_width * cam.zoom;
    const double ey = sy + static_cast<double>(cells.r1 - cells.r0) * tile_height * cam.zoom;
    SDL_Rect dst{screen_pixel(sx), screen_pixel(sy), 0, 0};
    dst.w = screen_pixel(ex) - dst.x;
    dst.h = screen_pixel(ey) - dst.y;
    return dst;
}

bool Tilemap::record_look(LookRecord& look) const {
    look.add(x, y, width, height, offset.x, offset.y, scroll_factor.x, scroll_factor.y, alpha, width_in_tiles,
             height_in_tiles, tile_width, tile_height, draw_index, look_stamp_);
    return true;
}

}  // namespace engine

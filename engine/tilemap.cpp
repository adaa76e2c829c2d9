/*
 * Loads a layer's tile ids and tile picture, answers id and collision queries, tracks per camera
 * what changed, and draws the layer alone through a streaming texture. Both load functions set the
 * size in tiles and then call load_graphic. load_graphic cuts the picture into tiles, derives the
 * pixel size and marks everything dirty. mark_cells_dirty widens each known camera's pending span,
 * and take_picture_change hands that span out and clears it.
 */
#include "engine/tilemap.h"

#include <algorithm>
#include <cmath>
#include <tuple>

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
    // Only whole tiles count. A 100 by 64 picture cut into 16 by 16 tiles gives 6 per row and 4
    // rows, so 24 tiles, and its last 4 columns go unused.
    tiles_per_row_ = cuttable ? graphic_->width / tile_width : 0;
    tile_count_ = cuttable ? tiles_per_row_ * (graphic_->height / tile_height) : 0;
    // TileDivider needs a divisor of at least 1, so a picture with no whole tile still gets 1.
    per_picture_row_ = TileDivider(static_cast<uint32_t>(std::max(tiles_per_row_, 1)));
    // width_in_tiles and height_in_tiles must already be set, which is why both load functions
    // assign them before calling here.
    width = static_cast<double>(width_in_tiles) * tile_width;
    height = static_cast<double>(height_in_tiles) * tile_height;
    // The new generation changes look(), so every camera's next take_picture_change reports
    // everything.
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
    // The same values and the same picture leave the layer as it is, without marking it dirty.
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
    // An id past the end of a short row reads as 0, so it is solid only when collide_index is 0 or
    // below.
    return get_tile(column, row) >= collide_index;
}

void Tilemap::mark_cells_dirty(int c0, int r0, int c1, int r1) {
    const CellSpan changed{c0, r0, c1, r1};
    if (changed.empty()) return;
    // A new look stamp without a new generation keeps look() unchanged, so cameras receive the
    // span rather than everything.
    look_stamp_ = new_look_stamp();
    for (auto& [camera, mark] : picture_marks_) {
        CellSpan& d = mark.changed;
        // Spans merge into their bounding box, which may cover cells that did not change. For
        // example, (2,3)-(4,5) and then (10,0)-(11,1) give (2,0)-(11,5).
        d = d.empty() ? changed
                      : CellSpan{std::min(d.c0, changed.c0), std::min(d.r0, changed.r0), std::max(d.c1, changed.c1),
                                 std::max(d.r1, changed.r1)};
    }
}

Tilemap::Change Tilemap::take_picture_change(const Camera& cam) {
    // operator[] adds an unknown camera with known set to false, so its first call reports
    // everything.
    PictureMark& mark = picture_marks_[&cam];
    Change change;
    if (!mark.known || !(mark.look == look()))
        change.everything = true;
    else
        change.cells = mark.changed;
    mark = {true, look(), {}};
    return change;
}

bool Tilemap::draws_anything() const {
    return graphic_ && tile_count_ > 0 && width_in_tiles > 0 && height_in_tiles > 0 && alpha > 0;
}

// For example, 0.5 becomes 127.5, which rounds to 128.
uint8_t Tilemap::alpha_byte() const { return static_cast<uint8_t>(std::lround(std::min(alpha, 1.0) * 255)); }

void Tilemap::draw(const RenderContext& ctx) {
    if (!draws_anything()) return;
    const Camera& cam = *ctx.camera;
    sample(cam, draw_samples_);
    const AxisSamples &columns = draw_samples_.columns, &rows = draw_samples_.rows;
    const int w = columns.last - columns.first, h = rows.last - rows.first;
    if (w <= 0 || h <= 0) return;
    // The texture only grows while the renderer stays the same. A different renderer gets a new
    // texture of exactly the needed size.
    if (!draw_texture_ || draw_renderer_ != ctx.renderer || draw_w_ < w || draw_h_ < h) {
        draw_w_ = draw_renderer_ == ctx.renderer ? std::max(draw_w_, w) : w;
        draw_h_ = draw_renderer_ == ctx.renderer ? std::max(draw_h_, h) : h;
        draw_texture_ = make_streaming_texture(ctx.renderer, draw_w_, draw_h_);
        draw_renderer_ = ctx.renderer;
        if (!draw_texture_) return;
    }
    const SDL_Rect src{0, 0, w, h};
    void* pixels = nullptr;
    int pitch_bytes = 0;
    // Only the w by h corner is locked. Rows are stepped by the returned pitch, which may be wider
    // than a row.
    if (SDL_LockTexture(draw_texture_.get(), &src, &pixels, &pitch_bytes) != 0) return;
    for (int row = rows.first; row < rows.last; ++row) {
        auto* line = reinterpret_cast<uint32_t*>(static_cast<char*>(pixels) +
                                                 static_cast<size_t>(row - rows.first) * pitch_bytes);
        sample_row<RowMode::Write>(draw_samples_, row, columns.first, columns.last, line);
    }
    SDL_UnlockTexture(draw_texture_.get());
    const SDL_Rect dst{cam.x + columns.first, cam.y + rows.first, w, h};
    // The texture is copied unscaled at the view's position plus the first covered column and row.
    SDL_RenderCopy(ctx.renderer, draw_texture_.get(), &src, &dst);
}

bool Tilemap::record_look(LookRecord& look) const {
    look.add(x, y, width, height, offset.x, offset.y, scroll_factor.x, scroll_factor.y, alpha, width_in_tiles,
             height_in_tiles, tile_width, tile_height, draw_index, look_stamp_);
    return true;
}

}  // namespace engine

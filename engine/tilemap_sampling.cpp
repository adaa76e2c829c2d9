// Which tile pixel each screen pixel of a view shows, and those pixels written or
// blended a screen row at a time.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/camera.h"
#include "engine/pixel_blend.h"
#include "engine/tilemap.h"

namespace engine {

namespace {

// Fills `out` from the layer's coordinate under each screen pixel along one axis:
// `cells` cells of `tile` pixels.
template <typename CoordinateAt>
void sample_axis(AxisSamples& out, int pixels, int cells, int tile, CoordinateAt coordinate_at) {
    // Every screen pixel gets an entry. Pixels the layer does not cover keep a default AxisSample.
    out.at.assign(static_cast<size_t>(std::max(pixels, 0)), AxisSample{});
    out.first = out.last = 0;
    out.runs.clear();
    bool found = false;
    for (int i = 0; i < pixels; ++i) {
        const double v = coordinate_at(i);
        // The same division and floor as the pointer's cell; far or not finite: none.
        const double cell = std::floor(v / tile);
        // The negated test drops NaN and infinite coordinates as well as cells outside 0 .. cells
        // - 1.
        if (!(cell >= 0 && cell < cells)) continue;
        // With 16-pixel tiles, v = 37.5 gives cell 2 and pixel floor(37.5 - 32) = 5. The clamp
        // below catches floating-point results just outside the tile.
        const double within = std::floor(v - cell * tile);
        AxisSample& s = out.at[static_cast<size_t>(i)];
        s.cell = static_cast<int32_t>(cell);
        s.pixel = within < 0 ? 0 : (within >= tile ? tile - 1 : static_cast<int32_t>(within));
        if (!found) out.first = i, found = true;
        out.last = i + 1;
        // A run is a stretch of consecutive pixels in one cell, so a skipped pixel starts a new
        // run even for the same cell. Runs come out in increasing pixel order, which the binary
        // search in sample_row needs.
        if (out.runs.empty() || out.runs.back().cell != s.cell || out.runs.back().end != i)
            out.runs.push_back({i, i, s.cell});
        out.runs.back().end = i + 1;
    }
}

}  // namespace

Point Tilemap::point_under(const Camera& cam, double px, double py) const {
    // The steps are: view position, then the camera's scroll scaled by the layer's scroll factor,
    // then the offset, then back by the layer's position.
    Point p = cam.position_in_view(px, py);
    p.x += cam.scroll.x * scroll_factor.x;
    p.y += cam.scroll.y * scroll_factor.y;
    p.add_point(offset);
    p.x -= x;
    p.y -= y;
    return p;
}

void Tilemap::sample(const Camera& cam, LayerSamples& out) const {
    // A view whose zoom is not a positive number shows nothing of the layer.
    const bool shown = draws_anything() && cam.zoom > 0 && std::isfinite(cam.zoom);
    // Zero cells make sample_axis find nothing, so the whole view is left uncovered.
    const int cells_x = shown ? width_in_tiles : 0, cells_y = shown ? height_in_tiles : 0;
    const SampledFrom from{.view_x = cam.x,
                           .view_y = cam.y,
                           .view_w = cam.width,
                           .view_h = cam.height,
                           .zoom = cam.zoom,
                           .initial_zoom = cam.initial_zoom,
                           .scroll_x = cam.scroll.x,
                           .scroll_y = cam.scroll.y,
                           .x = x,
                           .y = y,
                           .offset_x = offset.x,
                           .offset_y = offset.y,
                           .factor_x = scroll_factor.x,
                           .factor_y = scroll_factor.y,
                           .tile_w = tile_width,
                           .tile_h = tile_height,
                           .cells_x = cells_x,
                           .cells_y = cells_y};
    if (out.made && out.from == from) return;  // the same arithmetic on the same numbers
    out.made = true, out.from = from;
    // Columns are sampled once along the view's top row, and rows once along its left column. A
    // screen pixel takes its cell and tile pixel from its column and its row. A tile size of 0 is
    // treated as 1 so the division stays finite.
    sample_axis(out.columns, cam.width, cells_x, std::max(tile_width, 1),
                [&](int i) { return point_under(cam, cam.x + i, cam.y).x; });
    sample_axis(out.rows, cam.height, cells_y, std::max(tile_height, 1),
                [&](int j) { return point_under(cam, cam.x, cam.y + j).y; });
}

const uint32_t* Tilemap::tile_row(int32_t id, int py) const {
    // drawn keeps id within 0 .. tile_count_ - 1, so the row pointer stays inside the picture.
    if (!drawn(id)) return nullptr;
    // Example: with 6 tiles per row, id 14 is picture row 2, column 2, and its rows start 2 *
    // tile_height down.
    const uint32_t picture_row = per_picture_row_.divide(static_cast<uint32_t>(id));
    const uint32_t picture_column = static_cast<uint32_t>(id) - picture_row * static_cast<uint32_t>(tiles_per_row_);
    const size_t y = static_cast<size_t>(picture_row) * tile_height + static_cast<size_t>(py);
    return graphic_->pixels.data() + y * static_cast<size_t>(graphic_->width) +
           static_cast<size_t>(picture_column) * tile_width;
}

const uint32_t* Tilemap::uniform_row(int py, uint8_t alpha_byte, const uint32_t* background) {
    const uint32_t* row = tile_row(uniform_id_, py);
    // At full alpha with no background, the picture's own row is used without a copy.
    if (!row || (alpha_byte == 255 && !background)) return row;
    // The cached tile is rebuilt only when generation, alpha or background differ. Every load
    // changes the generation, and the initial ~0 forces the first build.
    const UniformTileKey key{generation_, alpha_byte, background != nullptr, background ? *background : 0};
    if (!(uniform_tile_key_ == key)) {
        uniform_tile_.resize(static_cast<size_t>(tile_width) * tile_height);
        for (int ty = 0; ty < tile_height; ++ty) {
            const uint32_t* from = tile_row(uniform_id_, ty);
            for (int tx = 0; tx < tile_width; ++tx) {
                uint32_t pixel = alpha_byte == 255 ? from[tx] : faded(from[tx], alpha_byte);
                if (background) pixel = blend_over(pixel, *background);
                uniform_tile_[static_cast<size_t>(ty) * tile_width + tx] = pixel;
            }
        }
        uniform_tile_key_ = key;
    }
    return uniform_tile_.data() + static_cast<size_t>(py) * tile_width;
}

namespace {

template <bool kBlend>
inline void put(uint32_t& out, uint32_t pixel) {
    out = kBlend ? blend_over(pixel, out) : pixel;
}

constexpr bool blends(RowMode mode) { return mode != RowMode::Write; }

// The pixels of one tile row that `count` screen columns show, as `columns` name them.
template <bool kBlend, bool kFade>
inline void put_run(const uint32_t* tile, const AxisSample* columns, int count, uint8_t alpha_byte, uint32_t* out) {
    for (int k = 0; k < count; ++k) {
        const uint32_t pixel = tile[columns[k].pixel];
        put<kBlend>(out[k], kFade ? faded(pixel, alpha_byte) : pixel);
    }
}

}  // namespace

// Tiles of one pixel at full alpha: the tile of id n is pixel n of the picture.
template <bool kBlend>
void Tilemap::put_single_pixel_tiles(const int32_t* ids, int32_t stored, const AxisSample* columns, int lo, int hi,
                                     uint32_t* out) const {
    const uint32_t* pixels = graphic_->pixels.data();
    for (int x = lo; x < hi; ++x) {
        const int32_t cell = columns[x].cell;
        // The unsigned comparison rejects both a negative cell and one at or past the row's end,
        // and both read as id 0.
        const int32_t id = static_cast<uint32_t>(cell) < static_cast<uint32_t>(stored) ? ids[cell] : 0;
        // With 1 by 1 tiles, tiles_per_row_ equals the picture width, so tile n is pixels[n].
        if (drawn(id)) put<kBlend>(out[x - lo], pixels[id]);
    }
}

template <RowMode kMode>
void Tilemap::sample_row(const LayerSamples& samples, int row, int x0, int x1, uint32_t* out, uint32_t background) {
    constexpr bool kBlend = blends(kMode);
    const AxisSample at = samples.rows.at[static_cast<size_t>(row)];
    const int lo = std::max(x0, samples.columns.first), hi = std::min(x1, samples.columns.last);
    // Write mode clears the whole range first, so columns the layer does not cover come out as 0.
    if (!kBlend) std::memset(out, 0, static_cast<size_t>(std::max(x1 - x0, 0)) * sizeof(uint32_t));
    // Nothing more is drawn when the row lies outside the layer or no covered column falls in x0
    // .. x1.
    if (at.cell < 0 || lo >= hi) return;
    const AxisSample* columns = samples.columns.at.data();
    const uint8_t alpha_byte = this->alpha_byte();
    if (uniform_) {
        // Over the background alone, the tile is blended over it once, then copied.
        constexpr bool kOverBackground = kMode == RowMode::OverBackground;
        // In OverBackground mode the cached tile already holds the blend over background, so it is
        // copied rather than blended again. In Blend mode it holds only the fade and is blended
        // over out.
        if (const uint32_t* tile = uniform_row(at.pixel, alpha_byte, kOverBackground ? &background : nullptr))
            put_run<kBlend && !kOverBackground, false>(tile, columns + lo, hi - lo, alpha_byte, out + (lo - x0));
        return;
    }
    const std::vector<int32_t>* ids = row_at(at.cell);
    // The size is capped at INT32_MAX so it can be compared with int32 cells.
    const int32_t stored = ids ? static_cast<int32_t>(std::min<size_t>(ids->size(), INT32_MAX)) : 0;
    if (stored == 0) return;
    // One-pixel tiles at full alpha skip run lookup and fading.
    if (tile_width == 1 && tile_height == 1 && alpha_byte == 255)
        return put_single_pixel_tiles<kBlend>(ids->data(), stored, columns, lo, hi, out + (lo - x0));
    const std::vector<AxisRun>& runs = samples.columns.runs;
    // Finds the first run that ends after lo.
    auto run = std::partition_point(runs.begin(), runs.end(), [lo](const AxisRun& r) { return r.end <= lo; });
    for (; run != runs.end() && run->begin < hi; ++run) {
        const int from = std::max<int>(run->begin, lo), to = std::min<int>(run->end, hi);
        // Each run's id and tile row are looked up once rather than per pixel. A cell past the
        // stored row reads as 0.
        const int32_t id = run->cell < stored ? (*ids)[static_cast<size_t>(run->cell)] : 0;
        const uint32_t* tile = tile_row(id, at.pixel);
        if (!tile) continue;
        if (alpha_byte == 255)
            put_run<kBlend, false>(tile, columns + from, to - from, alpha_byte, out + (from - x0));
        else
            put_run<kBlend, true>(tile, columns + from, to - from, alpha_byte, out + (from - x0));
    }
}

// The template is defined in this file, so these three modes are the only ones other files can
// link against.
template void Tilemap::sample_row<RowMode::Write>(const LayerSamples&, int, int, int, uint32_t*, uint32_t);
template void Tilemap::sample_row<RowMode::Blend>(const LayerSamples&, int, int, int, uint32_t*, uint32_t);
template void Tilemap::sample_row<RowMode::OverBackground>(const LayerSamples&, int, int, int, uint32_t*, uint32_t);

}  // namespace engine

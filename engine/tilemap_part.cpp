// The layer as a view's kept picture sees it: where it draws, what changed since
// the picture last looked, and a part of the screen drawn alone.
#include <algorithm>
#include <cstdint>

#include "engine/camera.h"
#include "engine/tilemap.h"

namespace engine {

namespace {

// Rounds toward negative infinity where / truncates. For floor_div(-7, 2), the remainder is
// nonzero and the signs differ, so -3 becomes -4.
int64_t floor_div(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
// For example, ceil_div(7, 2) = -floor_div(-7, 2) = 4.
int64_t ceil_div(int64_t a, int64_t b) { return -floor_div(-a, b); }

// A screen coordinate that 64-bit arithmetic on cells produced, known to lie
// within a tile or so of a view.
int on_screen(int64_t v) { return static_cast<int>(v); }

}  // namespace

Tilemap::Placement Tilemap::placement(const Camera& cam) const {
    if (!draws_anything()) return {};
    const CellSpan cells = visible_cells(cam);
    if (cells.empty()) return {};
    const SDL_Rect dst = screen_rect(cam, cells);
    Placement p;
    p.draws = true;
    // The placement is unscaled when the destination rectangle is exactly the visible cells' size
    // in tile pixels.
    p.unscaled = int64_t{dst.w} == int64_t{cells.c1 - cells.c0} * tile_width &&
                 int64_t{dst.h} == int64_t{cells.r1 - cells.r0} * tile_height;
    // This is the screen position of the edge of the layer's cell 0. With dst.x 40, c0 3 and
    // 16-pixel tiles, p.x is -8.
    p.x = dst.x - int64_t{cells.c0} * tile_width;
    p.y = dst.y - int64_t{cells.r0} * tile_height;
    return p;
}

Tilemap::Change Tilemap::take_picture_change(const Camera& cam) {
    PictureMark& mark = picture_marks_[&cam];
    const Look now = look();
    Change change;
    if (!mark.known || !(mark.look == now)) {
        change.everything = true;
    } else if (!mark.changed.empty()) {
        const CellSpan cells = visible_cells(cam);
        // Only marked cells inside the view matter. A marked span wholly outside the view gives an
        // empty change.
        const CellSpan shown{std::max(mark.changed.c0, cells.c0), std::max(mark.changed.r0, cells.r0),
                             std::min(mark.changed.c1, cells.c1), std::min(mark.changed.r1, cells.r1)};
        const Placement p = placement(cam);
        if (p.draws && !shown.empty()) {
            // Unscaled, the changed cells map to a screen rectangle in whole tile sizes. Scaled,
            // no area is given and everything is reported instead.
            if (p.unscaled)
                change.area = {on_screen(p.x + int64_t{shown.c0} * tile_width),
                               on_screen(p.y + int64_t{shown.r0} * tile_height), (shown.c1 - shown.c0) * tile_width,
                               (shown.r1 - shown.r0) * tile_height};
            else
                change.everything = true;
        }
    }
    mark = {true, now, {}};
    return change;
}

void Tilemap::draw_part(const RenderContext& ctx, const SDL_Rect& part) {
    const Placement p = placement(*ctx.camera);
    if (!p.draws || part.w <= 0 || part.h <= 0) return;
    const CellSpan cells = visible_cells(*ctx.camera);
    // Within the visible cells, so each bound fits an int.
    const CellSpan sub{static_cast<int>(std::max<int64_t>(cells.c0, floor_div(part.x - p.x, tile_width))),
                       static_cast<int>(std::max<int64_t>(cells.r0, floor_div(part.y - p.y, tile_height))),
                       static_cast<int>(std::min<int64_t>(cells.c1, ceil_div(part.x + part.w - p.x, tile_width))),
                       static_cast<int>(std::min<int64_t>(cells.r1, ceil_div(part.y + part.h - p.y, tile_height)))};
    if (sub.empty()) return;
    const int w = (sub.c1 - sub.c0) * tile_width, h = (sub.r1 - sub.r0) * tile_height;
    // This texture grows the same way as draw's texture and is recreated for a new renderer.
    if (!part_texture_ || part_renderer_ != ctx.renderer || part_w_ < w || part_h_ < h) {
        part_w_ = part_renderer_ == ctx.renderer ? std::max(part_w_, w) : w;
        part_h_ = part_renderer_ == ctx.renderer ? std::max(part_h_, h) : h;
        part_texture_ = make_streaming_texture(ctx.renderer, part_w_, part_h_);
        part_renderer_ = ctx.renderer;
        if (!part_texture_) return;
    }
    const SDL_Rect src{0, 0, w, h};
    void* pixels = nullptr;
    int pitch_bytes = 0;
    if (SDL_LockTexture(part_texture_.get(), &src, &pixels, &pitch_bytes) != 0) return;
    // The locked pitch, counted in pixels, is the row stride render_cells writes with.
    render_cells(sub, static_cast<uint32_t*>(pixels), pitch_bytes / 4, alpha_byte());
    SDL_UnlockTexture(part_texture_.get());
    // The texture is placed on the cell grid, so it may cover screen pixels just outside part.
    const SDL_Rect dst{on_screen(p.x + int64_t{sub.c0} * tile_width), on_screen(p.y + int64_t{sub.r0} * tile_height),
                       w, h};
    SDL_RenderCopy(ctx.renderer, part_texture_.get(), &src, &dst);
}

}  // namespace engine

#pragma once
// A grid of tile ids drawn from a tile picture cut into tiles row by row.
//
// The ids come either from rows that the owner keeps (the layer reads them where
// they are, so a change reaches the screen once the owner calls `mark_dirty` or
// `mark_cells_dirty`), or from one id shared by every cell (never stored cell by
// cell). A cell is drawn when its id is at least the draw index and the picture has
// a tile of that id; it is solid for `overlaps_point` when its id is at least the
// collide index.
//
// Every screen pixel shows the tile pixel that a pointer on that pixel is on: its
// place in the view, plus the view's scroll, plus the layer's offset, less the
// layer's position, is a point of the layer (`point_under`); the cell holding that
// point, and the pixel of the cell's tile under it, are what the screen pixel shows
// (`sample`). So at every zoom and scroll a press acts on the cell it is seen on.
//
// Drawn alone (`draw`), the layer samples the part of the view it covers into a
// picture, with its alpha, and the renderer blends it there unscaled. A view that
// keeps what it shows as one picture (`ViewPicture`) samples its layers into it
// itself (`sample_row`), asking each what changed since it last looked
// (`take_picture_change`).
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/image/picture.h"
#include "engine/look_record.h"
#include "engine/object.h"
#include "engine/texture.h"
#include "engine/tile_divider.h"
#include "engine/view_samples.h"

namespace engine {

class Camera;

using TileIdRows = std::vector<std::vector<int32_t>>;

// How a layer's sampled pixels go into a row of pixels.
enum class RowMode {
    Write,           // written as they are, transparent where the layer draws nothing
    Blend,           // blended over what the row holds
    OverBackground,  // blended over the row, which holds only the background colour given
};

class Tilemap : public Object {
public:
    int width_in_tiles = 0;
    int height_in_tiles = 0;
    int tile_width = 0;
    int tile_height = 0;
    int draw_index = 1;
    int collide_index = 1;
    double alpha = 1.0;

    // Reads the ids from `rows` (not copied; they must outlive the layer or the next
    // load). The width is the length of row 0, the height the number of rows; a
    // position past the end of a shorter row reads as 0.
    void load_rows(const TileIdRows* rows, std::shared_ptr<const Picture> graphic, int tile_w, int tile_h,
                   int draw_idx = 1, int collide_idx = 1);
    // Every cell holds `id`.
    void load_uniform(int w_tiles, int h_tiles, int32_t id, std::shared_ptr<const Picture> graphic, int tile_w,
                      int tile_h, int draw_idx, int collide_idx);

    int32_t get_tile(int column, int row) const;
    // The ids changed: redraw at the next frame.
    void mark_dirty() {
        ++generation_;
        look_stamp_ = new_look_stamp();
    }
    // Only the ids of columns c0 .. c1 - 1 of rows r0 .. r1 - 1 changed.
    void mark_cells_dirty(int c0, int r0, int c1, int r1);
    void set_alpha(double a) { alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }

    bool overlaps_point(const Point& p) const override;
    void draw(const RenderContext& ctx) override;
    bool record_look(LookRecord& look) const override;

    // Whether the layer has anything to draw in any view.
    bool draws_anything() const;
    const Picture* graphic() const { return graphic_.get(); }

    // The point of the layer, in pixels from its drawn top-left corner, under the
    // game-area pixel (px, py) of `cam`.
    Point point_under(const Camera& cam, double px, double py) const;
    // What each screen column and row of `cam` shows of the layer.
    void sample(const Camera& cam, LayerSamples& out) const;
    // For screen row `row` and columns x0 .. x1 - 1 of the view (counted from its
    // top-left corner), as `samples` name them: the layer's pixels in out[0 .. x1 - x0 - 1]
    // (see RowMode).
    template <RowMode kMode>
    void sample_row(const LayerSamples& samples, int row, int x0, int x1, uint32_t* out, uint32_t background = 0);

    // Cells c0 .. c1 - 1 of rows r0 .. r1 - 1.
    struct CellSpan {
        int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
        bool empty() const { return c1 <= c0 || r1 <= r0; }
    };
    // What changed in the layer since the last call for `cam`, apart from where it
    // lies: everything (always at the first call), or the cells marked with
    // `mark_cells_dirty` since then (empty when none).
    struct Change {
        bool everything = false;
        CellSpan cells;
    };
    Change take_picture_change(const Camera& cam);

private:
    // Everything that decides the layer's pixels but its cells' ids and its place.
    struct Look {
        uint64_t generation = 0;
        double alpha = 0;
        bool operator==(const Look&) const = default;
    };
    struct PictureMark {
        bool known = false;
        Look look;
        CellSpan changed;  // cells marked dirty since the picture last asked
    };

    void load_graphic(std::shared_ptr<const Picture> graphic, int tile_w, int tile_h, int draw_idx, int collide_idx);
    uint8_t alpha_byte() const;
    Look look() const { return {generation_, alpha}; }
    const std::vector<int32_t>* row_at(int row) const;
    bool drawn(int32_t id) const { return id >= draw_index && id >= 0 && id < tile_count_; }
    // Row `py` of the tile of `id` in the picture; nullptr when the id draws nothing.
    const uint32_t* tile_row(int32_t id, int py) const;
    // Row `py` of the uniform id's tile with the layer's alpha applied and, given a
    // background colour, blended over it.
    const uint32_t* uniform_row(int py, uint8_t alpha_byte, const uint32_t* background);
    template <bool kBlend>
    void put_single_pixel_tiles(const int32_t* ids, int32_t stored, const AxisSample* columns, int lo, int hi,
                                uint32_t* out) const;

    const TileIdRows* rows_ = nullptr;
    bool uniform_ = false;
    int32_t uniform_id_ = 0;
    std::shared_ptr<const Picture> graphic_;
    int tiles_per_row_ = 0;
    TileDivider per_picture_row_;
    int tile_count_ = 0;
    uint64_t generation_ = 0;
    uint64_t look_stamp_ = 0;  // taken anew by every mark of changed ids
    std::map<const void*, PictureMark> picture_marks_;  // one per camera
    // The uniform tile with its alpha scaled, and over a background, as last asked for.
    struct UniformTileKey {
        uint64_t generation = ~0ull;
        uint8_t alpha = 255;
        bool over_background = false;
        uint32_t background = 0;
        bool operator==(const UniformTileKey&) const = default;
    };
    std::vector<uint32_t> uniform_tile_;
    UniformTileKey uniform_tile_key_;
    // What `draw` hands the renderer, sampled afresh at each call.
    LayerSamples draw_samples_;
    TexturePtr draw_texture_;
    SDL_Renderer* draw_renderer_ = nullptr;
    int draw_w_ = 0, draw_h_ = 0;
};

}  // namespace engine

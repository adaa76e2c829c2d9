#pragma once
// A grid of tile ids drawn from a tile picture cut into tiles row by row.
//
// The ids come either from rows that the owner keeps (the layer reads them where
// they are, so a change reaches the screen once the owner calls `mark_dirty`), or
// from one id shared by every cell (never stored cell by cell). A cell is drawn
// when its id is at least the draw index and the picture has a tile of that id; it
// is solid for `overlaps_point` when its id is at least the collide index.
//
// Drawing renders only the cells inside a camera's view into one texture, which
// is kept until the ids, the picture, the alpha or the view change; cells marked
// with `mark_cells_dirty` are rendered again alone. The alpha is baked into the
// texture's pixels, so that the renderer blends them on its fast path.
//
// A view that keeps what it shows as one picture (`ViewPicture`) asks the layer
// what changed since it last looked (`take_picture_change`) and where it draws
// (`placement`), and draws only a part of the screen (`draw_part`).
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/image/picture.h"
#include "engine/look_record.h"
#include "engine/object.h"
#include "engine/texture.h"

namespace engine {

using TileIdRows = std::vector<std::vector<int32_t>>;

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

    // Where the layer draws in `cam`: whether it draws anything there, and whether
    // it draws its cells unscaled, then with cell (0, 0) at screen pixel (x, y). A
    // cell far from the view lies far off the screen: 64 bits hold any cell's pixel.
    struct Placement {
        bool draws = false;
        bool unscaled = false;
        int64_t x = 0, y = 0;
    };
    Placement placement(const Camera& cam) const;
    // What changed in the layer's look in `cam` since the last call for that camera:
    // everything (always at the first call), or the screen area of the cells marked
    // with `mark_cells_dirty` since then (empty when nothing shows a change).
    struct Change {
        bool everything = false;
        SDL_Rect area{0, 0, 0, 0};
    };
    Change take_picture_change(const Camera& cam);
    // Draws, of what `draw` draws, the cells that show in `part` of the screen, at
    // the same pixels; for a placement that is unscaled.
    void draw_part(const RenderContext& ctx, const SDL_Rect& part);

    const Picture* graphic() const { return graphic_.get(); }

private:
    struct CellSpan {
        int c0 = 0, r0 = 0, c1 = 0, r1 = 0;  // columns c0 .. c1 - 1, rows r0 .. r1 - 1
        bool empty() const { return c1 <= c0 || r1 <= r0; }
        bool operator==(const CellSpan&) const = default;
    };
    struct ViewCache {
        CellSpan cells;  // the cells the texture holds
        CellSpan dirty;  // cells to render again before the next use
        uint64_t generation = ~0ull;
        uint8_t alpha = 255;
        TexturePtr texture;  // of the renderer the cache is kept for
        int tex_w = 0, tex_h = 0;
    };
    // Everything that decides the layer's pixels in a camera but its cells' ids.
    struct Look {
        uint64_t generation = 0;
        double x = 0, y = 0, offset_x = 0, offset_y = 0, scroll_x = 0, scroll_y = 0, alpha = 0;
        bool operator==(const Look&) const = default;
    };
    struct PictureMark {
        bool known = false;
        Look look;
        CellSpan changed;  // cells marked dirty since the picture last asked
    };
    // A tile's pixels: `stride` pixels from one row to the next; nullptr when none.
    struct TileSource {
        const uint32_t* pixels = nullptr;
        int stride = 0;
    };

    void load_graphic(std::shared_ptr<const Picture> graphic, int tile_w, int tile_h, int draw_idx, int collide_idx);
    bool draws_anything() const;
    uint8_t alpha_byte() const;
    Look look() const { return {generation_, x, y, offset.x, offset.y, scroll_factor.x, scroll_factor.y, alpha}; }
    CellSpan visible_cells(const Camera& cam) const;
    // Where `draw` copies the texture of these cells on the screen.
    SDL_Rect screen_rect(const Camera& cam, const CellSpan& cells) const;
    bool refresh_cache(ViewCache& cache, const CellSpan& cells, SDL_Renderer* renderer, uint8_t alpha_byte);
    bool render_into_texture(ViewCache& cache, const CellSpan& part);
    void render_cells(const CellSpan& part, uint32_t* out, int pitch, uint8_t alpha_byte);
    void render_single_pixel_cells(const CellSpan& part, uint32_t* out, int pitch, uint8_t alpha_byte) const;
    TileSource tile_source(int32_t id, uint8_t alpha_byte);
    const std::vector<int32_t>* row_at(int row) const;
    bool drawn(int32_t id) const { return id >= draw_index && id >= 0 && id < tile_count_; }

    const TileIdRows* rows_ = nullptr;
    bool uniform_ = false;
    int32_t uniform_id_ = 0;
    std::shared_ptr<const Picture> graphic_;
    int tiles_per_row_ = 0;
    int tile_count_ = 0;
    uint64_t generation_ = 0;
    uint64_t look_stamp_ = 0;  // taken anew by every mark of changed ids
    std::map<std::pair<const void*, const void*>, ViewCache> caches_;  // one per camera and renderer
    std::map<const void*, PictureMark> picture_marks_;                 // one per camera
    // The cells that `draw_part` copies, rendered afresh at each call.
    TexturePtr part_texture_;
    SDL_Renderer* part_renderer_ = nullptr;
    int part_w_ = 0, part_h_ = 0;
    // The last tile copied with its alpha scaled, for drawing at an alpha below 1.
    std::vector<uint32_t> faded_tile_;
    int32_t faded_id_ = -1;
    uint8_t faded_alpha_ = 255;
};

}  // namespace engine

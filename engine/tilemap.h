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
// is kept until the ids, the picture or the view change.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/image/picture.h"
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
    void mark_dirty() { ++generation_; }
    void set_alpha(double a) { alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }

    bool overlaps_point(const Point& p) const override;
    void draw(const RenderContext& ctx) override;

    const Picture* graphic() const { return graphic_.get(); }

private:
    struct ViewCache {
        int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
        uint64_t generation = ~0ull;
        SDL_Renderer* renderer = nullptr;
        TexturePtr texture;
        int tex_w = 0, tex_h = 0;
    };

    void load_graphic(std::shared_ptr<const Picture> graphic, int tile_w, int tile_h, int draw_idx, int collide_idx);
    const uint32_t* tile_pixels(int32_t id) const;  // first pixel of the tile, nullptr when none
    void render_cells(ViewCache& cache, std::vector<uint32_t>& buffer) const;

    const TileIdRows* rows_ = nullptr;
    bool uniform_ = false;
    int32_t uniform_id_ = 0;
    std::shared_ptr<const Picture> graphic_;
    int tiles_per_row_ = 0;
    int tile_count_ = 0;
    uint64_t generation_ = 0;
    std::map<const void*, ViewCache> caches_;  // one per camera
    std::vector<uint32_t> scratch_;
};

}  // namespace engine

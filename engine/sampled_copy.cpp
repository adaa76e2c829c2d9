/*
 * Keeps the sample tables and composes the picture through them into a texture the size of the
 * tables. Each frame it copies only the part that shows. A change of tables drops the texture. A
 * missing texture or a different renderer makes `draw` compose again first.
 */
#include "engine/sampled_copy.h"

#include <utility>

namespace engine {

void SampledCopy::take_tables(SampleTables tables) {
    // Equal tables keep the texture, so a new key that yields the same tables costs no compose.
    if (tables == tables_) return;
    tables_ = std::move(tables);
    texture_.reset();
}

void SampledCopy::compose(SDL_Renderer* renderer, const Picture& picture) {
    const SampleTables& tables = tables_;
    const int w = static_cast<int>(tables.columns.size()), h = static_cast<int>(tables.rows.size());
    // Pixels start wholly transparent. A screen row or column whose entry is -1 or lies outside
    // the picture stays that way.
    Picture shown{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, 0)};
    for (int j = 0; j < h; ++j) {
        const int row = tables.rows[static_cast<size_t>(j)];
        if (row < 0 || row >= picture.height) continue;
        const uint32_t* from = picture.pixels.data() + static_cast<size_t>(row) * picture.width;
        uint32_t* to = shown.pixels.data() + static_cast<size_t>(j) * w;
        for (int i = 0; i < w; ++i) {
            const int column = tables.columns[static_cast<size_t>(i)];
            if (column >= 0 && column < picture.width) to[i] = from[column];
        }
    }
    cover_ = cover_of(shown.pixels.data(), w, h);
    texture_ = make_texture(renderer, shown);
    // `owner_` records the renderer, so that a draw on another renderer composes again.
    owner_ = renderer;
}

void SampledCopy::draw(SDL_Renderer* renderer, const Picture& picture, Uint8 alpha) {
    // With empty tables or zero alpha nothing is drawn, and no texture is made.
    if (tables_.columns.empty() || tables_.rows.empty() || alpha == 0) return;
    if (!texture_ || owner_ != renderer) compose(renderer, picture);
    if (!texture_ || cover_.shown.w <= 0) return;
    // Wholly transparent pixels leave the screen as it was: only the part that shows
    // is copied, and an opaque picture at full alpha without blending.
    const SDL_Rect src = cover_.shown;
    // The shown part is placed from the tables' first screen pixel. With left 100 and shown x 3,
    // the copy starts at screen x 103.
    const SDL_Rect dst{tables_.left + src.x, tables_.top + src.y, src.w, src.h};
    SDL_SetTextureAlphaMod(texture_.get(), alpha);
    SDL_SetTextureBlendMode(texture_.get(), cover_.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer, texture_.get(), &src, &dst);
}

}  // namespace engine

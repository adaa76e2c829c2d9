#pragma once
// A picture drawn through sample tables of its own instead of the renderer's
// stretch: each screen column shows the picture column its table names, each
// screen row the picture row. The picture is composed through the tables once,
// into a texture of the shown size, and copied unscaled in every frame, so every
// renderer shows the same pixels; it is composed again only when the tables, the
// picture or the renderer change.
#include <SDL2/SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "engine/image/picture.h"
#include "engine/pixel_cover.h"
#include "engine/texture.h"

namespace engine {

struct SampleTables {
    int left = 0, top = 0;     // the screen pixel of the first column and the first row
    std::vector<int> columns;  // the picture column each screen column shows; -1 for none
    std::vector<int> rows;     // the picture row each screen row shows; -1 for none

    bool operator==(const SampleTables&) const = default;
};

// Every number the tables are made from: while it stays the same, so do they.
using SamplingKey = std::array<double, 24>;

class SampledCopy {
public:
    // Draws the picture through the tables that `make_tables` gives, blended with
    // the given alpha (0..255). The tables are made again only when `key` differs
    // from the last draw's, the picture composed again only when they differ.
    template <typename MakeTables>
    void draw(SDL_Renderer* renderer, const Picture& picture, const SamplingKey& key, MakeTables make_tables,
              Uint8 alpha) {
        if (key_ != key) {
            take_tables(make_tables());
            key_ = key;
        }
        draw(renderer, picture, alpha);
    }
    // The picture's pixels changed: the next draw composes it again.
    void forget() { texture_.reset(); }

private:
    void take_tables(SampleTables tables);
    void draw(SDL_Renderer* renderer, const Picture& picture, Uint8 alpha);
    void compose(SDL_Renderer* renderer, const Picture& picture);

    std::optional<SamplingKey> key_;
    SampleTables tables_;
    SDL_Renderer* owner_ = nullptr;
    TexturePtr texture_;
    PixelCover cover_;
};

}  // namespace engine

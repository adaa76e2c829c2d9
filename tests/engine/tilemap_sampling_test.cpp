// Tile layers sampled into a view: the kept picture, which blends every layer in one
// pass, holds exactly what drawing each layer afresh shows (each layer sampled alone
// and blended by SDL), for layers with translucent pixels, an alpha below 1, a
// picture whose width is not a whole number of tiles, rows shorter than row 0 and
// ids that draw nothing, in a view at zooms below, at and above 1, and at zooms and
// scrolls that are not numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "engine/camera.h"
#include "engine/headless_canvas.h"
#include "engine/render_context.h"
#include "engine/tilemap.h"
#include "support/named_cases.h"

namespace {

using test_support::PrintTo;

constexpr uint32_t kBackground = 0xFF202830;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct ViewCase {
    const char* name;
    double zoom, scroll_x, scroll_y;
    bool shows_layers;
};

class SampledLayers : public testing::TestWithParam<ViewCase> {
protected:
    engine::HeadlessCanvas screen{320, 240};
    engine::Camera cam{10, 20, 300, 200};
    engine::Tilemap bottom, grid, top;
    engine::TileIdRows bottom_ids, top_ids;
    std::mt19937 rng{9};

    // 17 x 11 pixels: 3 x 3 tiles of 5 x 3 pixels and two columns and two rows
    // left over; every alpha from transparent to opaque.
    std::shared_ptr<const engine::Picture> picture() {
        auto p = std::make_shared<engine::Picture>();
        p->width = 17;
        p->height = 11;
        for (int k = 0; k < 17 * 11; ++k) {
            const uint32_t alpha = k % 4 == 0 ? 0xFF : (k % 4 == 1 ? 0 : rng() % 256);
            p->pixels.push_back(alpha << 24 | (rng() & 0xFFFFFF));
        }
        return p;
    }

    engine::TileIdRows random_rows(int w, int h) {
        engine::TileIdRows rows(static_cast<size_t>(h), std::vector<int32_t>(static_cast<size_t>(w)));
        for (auto& row : rows)
            for (int32_t& id : row) id = static_cast<int32_t>(rng() % 13) - 2;  // -2 .. 10, past the last tile
        rows[3].resize(5);                                                  // shorter than row 0
        return rows;
    }

    void SetUp() override {
        cam.bg_color = kBackground;
        cam.zoom = GetParam().zoom;
        cam.scroll.set(GetParam().scroll_x, GetParam().scroll_y);
        const auto tiles = picture();
        bottom_ids = random_rows(70, 50);
        top_ids = random_rows(40, 90);
        bottom.load_rows(&bottom_ids, tiles, 5, 3, 1, 1);
        bottom.set_position(-20.25, 7.5);
        grid.load_uniform(71, 51, 4, tiles, 5, 3, 0, 0);
        grid.set_position(-20.25, 7.5);
        grid.set_alpha(0.5);
        top.load_rows(&top_ids, tiles, 5, 3, 0, 0);
        top.set_position(33.3, -41.7);
        top.offset.set(12.5, 3.25);
        top.set_alpha(0.3);
    }

    std::vector<uint32_t> view_pixels() {
        std::vector<uint32_t> out;
        for (int y = cam.y; y < cam.y + cam.height; ++y)
            for (int x = cam.x; x < cam.x + cam.width; ++x) out.push_back(screen.pixel(x, y));
        return out;
    }
    std::vector<uint32_t> kept(const std::vector<engine::Tilemap*>& layers) {
        screen.clear(0xFF000000);
        EXPECT_TRUE(cam.picture.draw(screen.renderer(), cam, layers));
        return view_pixels();
    }
    std::vector<uint32_t> afresh(const std::vector<engine::Tilemap*>& layers) {
        screen.clear(kBackground);
        const engine::RenderContext ctx{screen.renderer(), &cam};
        for (engine::Tilemap* layer : layers) layer->draw(ctx);
        SDL_RenderFlush(screen.renderer());
        return view_pixels();
    }
};

TEST_P(SampledLayers, KeptPictureEqualsTheLayersDrawnAfresh) {
    for (const std::vector<engine::Tilemap*>& layers :
         {std::vector<engine::Tilemap*>{&bottom, &grid, &top}, {&grid, &bottom}, {&top}, {&grid}}) {
        const std::vector<uint32_t> pixels = kept(layers);
        EXPECT_EQ(pixels, afresh(layers)) << layers.size() << " layers";
        const bool background_alone =
            std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p == kBackground; });
        if (layers.size() == 3) {
            EXPECT_EQ(background_alone, !GetParam().shows_layers);
        }
        bottom_ids[2][7] = 5;  // a change told to the layer, then drawn again
        bottom.mark_cells_dirty(7, 2, 8, 3);
        EXPECT_EQ(kept(layers), afresh(layers)) << layers.size() << " layers, after a change";
    }
}

INSTANTIATE_TEST_SUITE_P(Views, SampledLayers,
                         testing::Values(ViewCase{"zoom 1", 1.0, 0.5, -3.25, true},
                                         ViewCase{"zoom 1.3", 1.3000000000000003, -7.1, 2.9, true},
                                         ViewCase{"zoom 2.7", 2.7, 40.5, 30.25, true},
                                         ViewCase{"zoom 0.5", 0.5, -12.75, 4.5, true},
                                         ViewCase{"zoomed far out", 0.01, 3, 3, true},
                                         ViewCase{"zoom not a number", kNaN, 0, 0, false},
                                         ViewCase{"zoom 0", 0, 0, 0, false},
                                         ViewCase{"zoom below 0", -1.5, 0, 0, false},
                                         ViewCase{"scroll not a number", 1.5, kNaN, 2, false},
                                         ViewCase{"scroll infinite", 1.5, 0, -kInfinity, false}),
                         test_support::CaseName());

}  // namespace

// A tile layer drawn where its cells lie past 2^31 pixels from its corner: a layer
// of one id in every cell stores no cells, so it can be 2^31 - 1 cells wide and
// high here at no cost. Its far corner is brought to the view's centre and drawn
// afresh and through the view's kept picture, then scrolled a few pixels (the kept
// picture moves its content) and back to the near corner (it is composed again).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/camera.h"
#include "engine/headless_canvas.h"
#include "engine/render_context.h"
#include "engine/tilemap.h"
#include "engine/view_picture.h"
#include "support/named_cases.h"

namespace {

using test_support::PrintTo;

constexpr uint32_t kTile = 0xFF408060;
constexpr uint32_t kBackground = 0xFF363543;
constexpr int kCell = 128;

struct FarCase {
    const char* name;
    int columns, rows;
    double zoom;
};

class FarCells : public testing::TestWithParam<FarCase> {
protected:
    engine::HeadlessCanvas screen{960, 720};
    engine::Camera cam{0, 0, 960, 720, 1.0};
    engine::Tilemap layer;

    void SetUp() override {
        auto tile = std::make_shared<engine::Picture>();
        tile->width = tile->height = kCell;
        tile->pixels.assign(kCell * kCell, kTile);
        layer.load_uniform(GetParam().columns, GetParam().rows, 0, tile, kCell, kCell, 0, 0);
        cam.zoom = GetParam().zoom;
        cam.bg_color = kBackground;
    }

    // The view scrolled so that world point (wx, wy) shows at the view's centre, at any zoom.
    void centre_on(double wx, double wy) { cam.scroll.set(wx - 480, wy - 360); }
    double far_x() const { return static_cast<double>(GetParam().columns) * kCell; }
    double far_y() const { return static_cast<double>(GetParam().rows) * kCell; }

    void draw_afresh() {
        screen.clear(kBackground);
        engine::RenderContext ctx{screen.renderer(), &cam};
        layer.draw(ctx);
    }
    void draw_kept() {
        screen.clear(0xFF000000);
        ASSERT_TRUE(cam.picture.draw(screen.renderer(), cam, {&layer}));
    }
    // The layer's corner at screen (x, y): the pixel up and left of it is the tile's,
    // the other three around it are the background.
    void expect_far_corner_at(int x, int y, const char* how) {
        SCOPED_TRACE(how);
        EXPECT_EQ(screen.pixel(x - 1, y - 1), kTile);
        EXPECT_EQ(screen.pixel(x, y - 1), kBackground);
        EXPECT_EQ(screen.pixel(x - 1, y), kBackground);
        EXPECT_EQ(screen.pixel(x, y), kBackground);
    }
};

TEST_P(FarCells, FarCornerDrawsAtItsExactPixel) {
    centre_on(far_x(), far_y());
    draw_afresh();
    expect_far_corner_at(480, 360, "afresh");
    draw_kept();
    expect_far_corner_at(480, 360, "kept");
    cam.scroll.x -= 6 / cam.zoom;
    draw_kept();
    expect_far_corner_at(486, 360, "kept, scrolled 6 pixels");
    draw_afresh();
    expect_far_corner_at(486, 360, "afresh, scrolled 6 pixels");
}

TEST_P(FarCells, AJumpFromTheFarCornerToTheNearOneComposesTheViewAgain) {
    centre_on(far_x(), far_y());
    draw_kept();
    centre_on(0, 0);
    draw_kept();
    EXPECT_EQ(screen.pixel(480, 360), kTile);
    EXPECT_EQ(screen.pixel(479, 360), kBackground);
    EXPECT_EQ(screen.pixel(480, 359), kBackground);
}

TEST_P(FarCells, HitTestReachesTheLastCell) {
    EXPECT_TRUE(layer.overlaps_point({far_x() - 0.5, far_y() - 0.5}));
    EXPECT_FALSE(layer.overlaps_point({far_x(), far_y() - 0.5}));
    EXPECT_FALSE(layer.overlaps_point({far_x() - 0.5, far_y()}));
}

INSTANTIATE_TEST_SUITE_P(Layers, FarCells,
                         testing::Values(FarCase{"widest row", INT_MAX, 1, 1.0},
                                         FarCase{"tallest column", 1, INT_MAX, 1.0},
                                         FarCase{"largest square at zoom 2", INT_MAX, INT_MAX, 2.0},
                                         FarCase{"wide row at zoom 1.5", 40'000'000, 1, 1.5}),
                         test_support::CaseName());

}  // namespace

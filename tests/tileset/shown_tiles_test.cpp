// Each pixel of the tileset view shows the tile that a press on that pixel selects,
// at scales whose pixel and tile edges fall between screen pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/headless_canvas.h"
#include "shown_tiles.h"
#include "support/named_cases.h"

namespace {

using test_support::PrintTo;

using tileset_test::compare_view;
using tileset_test::ShownCase;
using tileset_test::ShownTiles;
using tileset_test::TilesetScreen;

class ShownTilesAgree : public testing::TestWithParam<ShownCase> {
protected:
    void SetUp() override {
        tileset_test::show_case(screen_, GetParam());
        screen_.h.draw();
    }

    // The real press at a game-area pixel, or nothing where it sets no anchor.
    std::optional<editor::Cell> press_at(int x, int y) {
        screen_.e().mouse_down_pt.reset();
        screen_.h.move_mouse(x, y);
        screen_.h.press_left();
        screen_.h.step();
        screen_.h.release_left();
        screen_.h.step();
        return screen_.e().mouse_down_pt;
    }

    uint32_t pixel(int x, int y) const { return screen_.h.pixel(x, y); }

    TilesetScreen screen_;
};

TEST_P(ShownTilesAgree, OverTheWholeView) {
    const ShownTiles got = compare_view(screen_.e(), [this](int x, int y) { return pixel(x, y); });
    RecordProperty("pixel_check", testing::PrintToString(got));
    EXPECT_GT(got.showing, 0);
    EXPECT_EQ(got.wrong_tile, 0) << got;
    EXPECT_EQ(got.press_on_empty, 0) << got;
    EXPECT_EQ(got.shifted, 0) << got;
}

// Real presses on every pixel of one row and of one column of the view, the first
// and last pixel of each tile among them: the tile shown there is the one pressed,
// and the press is the one the whole-view check computes.
TEST_P(ShownTilesAgree, RealPressesAlongARowAndAColumn) {
    const editor::PlayState& e = screen_.e();
    const engine::Camera& cam = *e.tileset_cam;
    const int row = cam.y + 8 + static_cast<int>(std::min(101.0, e.tileset->height / 2));
    const int column = cam.x + 8 + 57;
    int pressed_on_the_picture = 0;
    auto check = [&](int x, int y) {
        const std::optional<editor::Cell> pressed = press_at(x, y);
        const std::optional<editor::Cell> shown = tileset_test::shown_pixel(e, x, y, pixel(x, y));
        EXPECT_EQ(pressed, tileset_test::press_cell(e, x, y)) << "at " << x << ", " << y;
        if (shown) {
            EXPECT_EQ(pressed, tileset_test::tile_of(e, *shown)) << "at " << x << ", " << y;
        }
        pressed_on_the_picture += pressed ? 1 : 0;
    };
    for (int x = cam.x; x < cam.x + cam.width; ++x) check(x, row);
    for (int y = cam.y; y < cam.y + cam.height; ++y) check(column, y);
    EXPECT_GE(pressed_on_the_picture, 304);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShownTilesAgree, testing::ValuesIn(tileset_test::kShownCases),
                         test_support::CaseName());

// The view is drawn again from the tile size that presses use, also when it changes
// with no new picture: at 304 / 18, view pixel 152 shows picture column 8 with
// 3-pixel tiles and column 9 with 1-pixel tiles.
TEST(ShownTilesAgreeAfter, ATileSizeChangedWithoutANewPicture) {
    TilesetScreen screen;
    tileset_test::show_case(screen, {"TileEdgeOnARoundingOfTheCell", 18, 18, 3, 3});
    const auto pixel = [&](int x, int y) { return screen.h.pixel(x, y); };
    for (int tile : {3, 1, 3}) {
        screen.e().tile_size.set(tile, tile);
        screen.h.draw();
        const ShownTiles got = compare_view(screen.e(), pixel);
        EXPECT_EQ(got.wrong_tile, 0) << "tile " << tile << ": " << got;
        EXPECT_EQ(got.showing, 304 * 304) << "tile " << tile;
    }
}

// A picture of many colours and every alpha, wholly clear and wholly opaque pixels among them.
std::shared_ptr<engine::Picture> translucent_picture(int w, int h) {
    return test_support::painted_picture(w, h, [](int x, int y) {
        return static_cast<uint32_t>((x * 37 + y * 11) % 256) << 24 | static_cast<uint32_t>(x * 5 % 256) << 16 |
               static_cast<uint32_t>(y * 3 % 256) << 8 | 0x55;
    });
}

// The plain reference: the whole picture blended unscaled over the view's
// background by SDL's software renderer.
engine::Picture blended_over(const engine::Picture& picture, uint32_t background) {
    engine::HeadlessCanvas canvas(picture.width, picture.height);
    canvas.clear(background);
    engine::TexturePtr texture = engine::make_texture(canvas.renderer(), picture);
    SDL_RenderCopy(canvas.renderer(), texture.get(), nullptr, nullptr);
    SDL_RenderFlush(canvas.renderer());
    return engine::Picture{picture.width, picture.height, canvas.pixels()};
}

struct BlendCase {
    std::string name;
    int picture_w, picture_h;
};

class ShownTilesBlend : public testing::TestWithParam<BlendCase> {};

// Each pixel of the view equals the picture pixel under the pointer blended over
// the background as the software renderer blends it unscaled.
TEST_P(ShownTilesBlend, AsTheSoftwareRendererBlendsThePixelUnderThePointer) {
    const BlendCase& c = GetParam();
    TilesetScreen screen;
    editor::PlayState& e = screen.e();
    e.tile_size.set(16, 16);
    const auto picture = translucent_picture(c.picture_w, c.picture_h);
    e.show_tileset(picture);
    screen.h.step();
    e.selection_box->visible = false;
    screen.h.draw();

    const engine::Picture reference = blended_over(*picture, e.tileset_cam->bg_color);
    const engine::Camera& cam = *e.tileset_cam;
    long compared = 0, differing = 0;
    for (int y = cam.y; y < cam.y + cam.height; ++y) {
        for (int x = cam.x; x < cam.x + cam.width; ++x) {
            const engine::Point pos = cam.position_in_view(x, y);
            const double px = std::floor((pos.x - e.tileset->x) / e.tileset->scale.x);
            const double py = std::floor((pos.y - e.tileset->y) / e.tileset->scale.y);
            if (!e.tileset->overlaps_point(pos) || px >= c.picture_w || py >= c.picture_h) continue;
            ++compared;
            const uint32_t want = reference.at(static_cast<int>(px), static_cast<int>(py)) | 0xFF000000;
            if (screen.h.pixel(x, y) != want && ++differing <= 5)
                ADD_FAILURE() << "at " << x << ", " << y << std::hex << ": " << screen.h.pixel(x, y) << " instead of " << want;
        }
    }
    EXPECT_GT(compared, 300 * 300);
    EXPECT_EQ(differing, 0) << "of " << compared;
}

INSTANTIATE_TEST_SUITE_P(Cases, ShownTilesBlend,
                         testing::Values(BlendCase{"Scale3_04", 100, 100}, BlendCase{"Scale1", 304, 400},
                                         BlendCase{"Scale0_475", 640, 800},
                                         BlendCase{"TallPictureCutAtTheBottom", 100, 200}),
                         test_support::CaseName());

}  // namespace

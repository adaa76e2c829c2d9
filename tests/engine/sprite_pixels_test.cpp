// A sprite drawn by the software renderer over a background of many colours gives
// the pixels of its whole picture blended there by SDL itself: the sprite skips its
// wholly transparent pixels and copies an opaque picture without blending, and
// neither may show. A scaled sprite is checked at whole scales, where its picture
// scaled by repeating pixels is the plain reference.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/camera.h"
#include "engine/headless_canvas.h"
#include "engine/render_context.h"
#include "engine/sprite.h"
#include "support/named_cases.h"

namespace {

using test_support::PrintTo;

constexpr int kScreenW = 200, kScreenH = 120;
constexpr uint32_t kOutline = 0xFF000000, kInside = 0xFFFFFFFF, kClear = 0x00FFFFFF;

// What the sprite's picture holds.
enum class Content { Opaque, FrameInClearBorder, HalfTransparent, WhollyClear };

std::shared_ptr<engine::Picture> picture_of(Content content) {
    auto p = std::make_shared<engine::Picture>();
    p->width = 24;
    p->height = 18;
    p->pixels.resize(24 * 18);
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 24; ++x) {
            uint32_t& px = p->pixels[y * 24 + x];
            const auto shade = static_cast<uint32_t>(x * 10) << 16 | static_cast<uint32_t>(y * 13) << 8 | 0x40;
            switch (content) {
            case Content::Opaque: px = 0xFF000000 | shade; break;
            case Content::FrameInClearBorder: {
                const bool in_box = x >= 5 && x < 15 && y >= 4 && y < 12;
                const bool edge = x == 5 || x == 14 || y == 4 || y == 11;
                px = !in_box ? kClear : edge ? kOutline : (x + y) % 3 == 0 ? kInside : kClear;
                break;
            }
            case Content::HalfTransparent: px = (static_cast<uint32_t>((x * 11 + y * 7) % 256) << 24) | shade; break;
            case Content::WhollyClear: px = kClear; break;
            }
        }
    }
    return p;
}

// The picture with every pixel repeated `scale` times across and down.
engine::Picture repeated(const engine::Picture& p, int scale) {
    engine::Picture big{p.width * scale, p.height * scale, {}};
    big.pixels.resize(static_cast<size_t>(big.width) * big.height);
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x) big.pixels[y * big.width + x] = p.pixels[(y / scale) * p.width + x / scale];
    return big;
}

void paint_background(engine::HeadlessCanvas& canvas) {
    engine::Picture bg{kScreenW, kScreenH, {}};
    bg.pixels.resize(kScreenW * kScreenH);
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x)
            bg.pixels[y * kScreenW + x] = 0xFF000000 | static_cast<uint32_t>((x * 7) % 256) << 16 |
                                          static_cast<uint32_t>((y * 5) % 256) << 8 | static_cast<uint32_t>((x + y) % 256);
    engine::TexturePtr texture = engine::make_texture(canvas.renderer(), bg);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(canvas.renderer(), texture.get(), nullptr, nullptr);
}

struct SpriteCase {
    const char* name;
    Content content;
    int scale;     // whole scale of the sprite in the view
    double alpha;  // the sprite's alpha
    int x, y;      // where the picture's top-left corner lands in the camera
};

class SpritePixels : public testing::TestWithParam<SpriteCase> {};

TEST_P(SpritePixels, EqualTheWholePictureBlendedBySdl) {
    const SpriteCase& c = GetParam();
    const std::shared_ptr<engine::Picture> picture = picture_of(c.content);
    const SDL_Rect view{30, 20, 140, 80};

    engine::HeadlessCanvas drawn(kScreenW, kScreenH);
    paint_background(drawn);
    engine::Camera cam{view.x, view.y, view.w, view.h, 1.0};
    engine::Sprite sprite;
    sprite.load_graphic(picture);
    sprite.origin.set(0, 0);
    sprite.scale.set(c.scale, c.scale);
    sprite.set_position(c.x, c.y);
    sprite.set_alpha(c.alpha);
    SDL_RenderSetClipRect(drawn.renderer(), &view);  // as the game clips each camera
    const engine::RenderContext ctx{drawn.renderer(), &cam};
    sprite.draw(ctx);
    sprite.draw(ctx);  // a second time over the first, as in the next frame on a kept screen
    SDL_RenderFlush(drawn.renderer());

    engine::HeadlessCanvas expected(kScreenW, kScreenH);
    paint_background(expected);
    engine::TexturePtr whole = engine::make_texture(expected.renderer(), repeated(*picture, c.scale));
    SDL_SetTextureAlphaMod(whole.get(), static_cast<Uint8>(c.alpha * 255 + 0.5));
    SDL_RenderSetClipRect(expected.renderer(), &view);
    const SDL_Rect at{view.x + c.x, view.y + c.y, picture->width * c.scale, picture->height * c.scale};
    SDL_RenderCopy(expected.renderer(), whole.get(), nullptr, &at);
    SDL_RenderCopy(expected.renderer(), whole.get(), nullptr, &at);
    SDL_RenderFlush(expected.renderer());

    const std::vector<uint32_t> got = drawn.pixels(), want = expected.pixels();
    int differing = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i] == want[i]) continue;
        if (++differing <= 5)
            ADD_FAILURE() << "pixel " << i % kScreenW << ", " << i / kScreenW << ": " << std::hex << got[i]
                          << " instead of " << want[i];
    }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePixels,
    testing::Values(SpriteCase{"opaque at full alpha", Content::Opaque, 1, 1.0, 10, 7},
                    SpriteCase{"opaque at half alpha", Content::Opaque, 1, 0.5, 10, 7},
                    SpriteCase{"opaque scaled 3 across the view's corner", Content::Opaque, 3, 1.0, -20, -9},
                    SpriteCase{"frame in a clear border", Content::FrameInClearBorder, 1, 1.0, 3, 2},
                    SpriteCase{"frame in a clear border scaled 4", Content::FrameInClearBorder, 4, 1.0, 1, -5},
                    SpriteCase{"frame cut by the view's right edge", Content::FrameInClearBorder, 4, 1.0, 100, 30},
                    SpriteCase{"frame at a quarter alpha", Content::FrameInClearBorder, 2, 0.25, 8, 8},
                    SpriteCase{"half transparent scaled 2", Content::HalfTransparent, 2, 1.0, 12, 4},
                    SpriteCase{"wholly clear", Content::WhollyClear, 3, 1.0, 5, 5}),
    test_support::CaseName());

}  // namespace

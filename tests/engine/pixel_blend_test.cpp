// The blend that the kept map view composes with equals SDL's own: a picture
// blended onto an ARGB surface by the software renderer, unscaled, as a tile layer
// drawn afresh is. Every alpha with every pair of channel values, on each channel,
// then random pixels (the channels carry no borrow into each other).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/pixel_blend.h"
#include "engine/texture.h"

namespace {

// Each `src` pixel blended by SDL over the `dst` pixel of the same place.
std::vector<uint32_t> blended_by_sdl(const std::vector<uint32_t>& src, const std::vector<uint32_t>& dst, int width) {
    const int height = static_cast<int>(src.size()) / width;
    engine::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    engine::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    engine::TexturePtr texture = engine::make_streaming_texture(renderer.get(), width, height);
    engine::upload_pixels(texture.get(), src.data(), width, height);
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    dst.data() + static_cast<size_t>(y) * width, static_cast<size_t>(width) * 4);
    const SDL_Rect all{0, 0, width, height};
    SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &all);
    SDL_RenderFlush(renderer.get());
    std::vector<uint32_t> out(src.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * width,
                    static_cast<const char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    static_cast<size_t>(width) * 4);
    return out;
}

// How many pixels our blend gives otherwise than SDL's; the first named in `first`.
size_t differences(const std::vector<uint32_t>& src, const std::vector<uint32_t>& dst, int width, std::string& first) {
    const std::vector<uint32_t> sdl = blended_by_sdl(src, dst, width);
    size_t count = 0;
    for (size_t i = 0; i < src.size(); ++i) {
        if (engine::blend_over(src[i], dst[i]) == sdl[i]) continue;
        if (count++ == 0)
            first = testing::PrintToString(std::vector<uint32_t>{src[i], dst[i], sdl[i], engine::blend_over(src[i], dst[i])});
    }
    return count;
}

TEST(PixelBlend, EqualsSdlForEveryAlphaAndChannelValues) {
    // One alpha per picture: 256 x 256 pairs of values, each channel taking them in
    // another arrangement, the surface's alpha too.
    for (uint32_t alpha = 0; alpha < 256; ++alpha) {
        std::vector<uint32_t> src, dst;
        for (uint32_t s = 0; s < 256; ++s)
            for (uint32_t d = 0; d < 256; ++d) {
                src.push_back(alpha << 24 | s << 16 | d << 8 | (s ^ 0x5A));
                dst.push_back(d << 24 | d << 16 | s << 8 | (d ^ 0xA5));
            }
        std::string first;
        ASSERT_EQ(differences(src, dst, 256, first), 0u) << "alpha " << alpha << ", first (src, dst, sdl, ours): " << first;
    }
}

TEST(PixelBlend, EqualsSdlForRandomPixels) {
    std::mt19937 rng(5);
    std::vector<uint32_t> src(512 * 512), dst(src.size());
    for (size_t i = 0; i < src.size(); ++i) src[i] = rng(), dst[i] = rng() | (i % 2 ? 0xFF000000u : 0);
    std::string first;
    EXPECT_EQ(differences(src, dst, 512, first), 0u) << "first (src, dst, sdl, ours): " << first;
}

}  // namespace

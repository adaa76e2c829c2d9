/*
 * Creates and fills SDL textures for ARGB pictures, picks the pixel format for a picture kept for
 * the screen, and fills a camera's rectangle with a colour. Every texture made here blends by
 * alpha.
 */
#include "engine/texture.h"

#include <cstring>

#include "engine/camera.h"
#include "engine/render_context.h"

namespace engine {

TexturePtr make_texture(SDL_Renderer* renderer, const Picture& picture) {
    if (picture.empty()) return nullptr;
    TexturePtr texture(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height));
    if (!texture) return nullptr;
    // The picture's rows are packed, so its pitch is its width times 4 bytes.
    SDL_UpdateTexture(texture.get(), nullptr, picture.pixels.data(), picture.width * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

TexturePtr make_streaming_texture(SDL_Renderer* renderer, int width, int height, Uint32 format) {
    TexturePtr texture(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

void upload_pixels(SDL_Texture* texture, const uint32_t* pixels, int width, int height) {
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &target, &pitch) != 0) return;
    // Rows are copied one at a time because the locked texture's pitch may exceed width times 4. A
    // failed lock leaves the texture unchanged.
    for (int row = 0; row < height; ++row)
        std::memcpy(static_cast<char*>(target) + static_cast<size_t>(row) * pitch,
                    pixels + static_cast<size_t>(row) * width, static_cast<size_t>(width) * 4);
    SDL_UnlockTexture(texture);
}

Uint32 kept_picture_format(SDL_Renderer* screen) {
    SDL_Window* window = SDL_RenderGetWindow(screen);
    const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    // Any other window format, or no window at all, gives ARGB8888.
    return format == SDL_PIXELFORMAT_RGB888 ? format : Uint32{SDL_PIXELFORMAT_ARGB8888};
}

void RenderContext::fill_camera(uint32_t argb) const {
    // A zero alpha byte would draw nothing, so the fill is skipped.
    if ((argb >> 24) == 0) return;
    SDL_Rect rect{camera->x, camera->y, camera->width, camera->height};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    set_draw_color(renderer, argb);
    SDL_RenderFillRect(renderer, &rect);
}

}  // namespace engine

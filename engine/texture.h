#pragma once
// One owner per SDL handle.
#include <SDL2/SDL.h>

#include <memory>

#include "engine/image/picture.h"

namespace engine {

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A static ARGB texture holding the picture, blended by alpha; nullptr when SDL fails.
TexturePtr make_texture(SDL_Renderer* renderer, const Picture& picture);

// A streaming texture, ARGB unless another format is given, that `upload_pixels` can refill.
TexturePtr make_streaming_texture(SDL_Renderer* renderer, int width, int height,
                                  Uint32 format = SDL_PIXELFORMAT_ARGB8888);
void upload_pixels(SDL_Texture* texture, const uint32_t* pixels, int width, int height);

// The format for a picture kept to be copied to `screen` without blending: the
// window surface's where that is ARGB without its alpha (the copy is then a plain
// copy of rows, and blending onto it gives the same colours as onto the window),
// ARGB otherwise.
Uint32 kept_picture_format(SDL_Renderer* screen);

}  // namespace engine

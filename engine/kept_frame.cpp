/*
 * Keeps one target texture per renderer, composes into it only when the look record differs from
 * the last one, and copies it over the game area.
 */
#include "engine/kept_frame.h"

namespace engine {

bool KeptFrame::draw(SDL_Renderer* screen, int width, int height, const LookRecord& look,
                     const std::function<void()>& compose) {
    // A new renderer needs a new texture, and clearing `valid_` forces it to be composed.
    if (!picture_ || screen_ != screen) {
        picture_.reset(
            SDL_CreateTexture(screen, kept_picture_format(screen), SDL_TEXTUREACCESS_TARGET, width, height));
        if (!picture_) return false;
        SDL_SetTextureBlendMode(picture_.get(), SDL_BLENDMODE_NONE);
        screen_ = screen;
        valid_ = false;
    }
    if (!valid_ || !(look == look_)) {
        // The previous target is restored afterwards, so drawing after the compose lands on the
        // screen again.
        SDL_Texture* before = SDL_GetRenderTarget(screen);
        if (SDL_SetRenderTarget(screen, picture_.get()) != 0) return false;
        compose();
        ++compositions_;
        SDL_SetRenderTarget(screen, before);
        look_ = look;
        valid_ = true;
    }
    const SDL_Rect whole{0, 0, width, height};
    // The clip is cleared so that the copy fills the whole area.
    SDL_RenderSetClipRect(screen, nullptr);
    SDL_RenderCopy(screen, picture_.get(), nullptr, &whole);
    return true;
}

void KeptFrame::forget() {
    picture_.reset();
    screen_ = nullptr;
    valid_ = false;
}

}  // namespace engine

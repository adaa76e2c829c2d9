#pragma once
// The whole frame kept as one picture while a sub-state is open. With a software
// renderer such a dialog's translucent backdrop blends the whole window once per
// camera in every frame; kept, the frame costs one copy without blending. The
// picture is composed again whenever anything it shows changes, whatever the
// input did: it is keyed on the record of what the frame shows (`LookRecord`).
// Composing makes the frame's own drawing calls with the picture as the target,
// so it holds the same pixels.
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>

#include "engine/look_record.h"
#include "engine/texture.h"

namespace engine {

class KeptFrame {
public:
    // Copies the kept picture of the `width` x `height` game area to `screen`, having
    // composed it with `compose` first when `look` differs from the record it was
    // last composed from. False when the picture cannot be made; nothing is drawn then.
    bool draw(SDL_Renderer* screen, int width, int height, const LookRecord& look,
              const std::function<void()>& compose);
    // Lets the picture go: the next frame kept is composed afresh.
    void forget();
    // How many times a picture has been composed.
    uint64_t compositions() const { return compositions_; }

private:
    TexturePtr picture_;
    SDL_Renderer* screen_ = nullptr;
    LookRecord look_;
    bool valid_ = false;
    uint64_t compositions_ = 0;
};

}  // namespace engine

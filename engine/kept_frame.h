#pragma once
// The whole frame kept as one picture while it cannot change: under a sub-state
// that changes only through input, over a state that is not updated under it. With
// a software renderer such a dialog's translucent backdrop blends the whole window
// once per camera in every frame; kept, the frame costs one copy without blending,
// and is composed again only after the input changed. Composing makes the frame's
// own drawing calls with the picture as the target, so it holds the same pixels.
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>

#include "engine/texture.h"

namespace engine {

class State;

class KeptFrame {
public:
    // What the frame was composed from: the states drawn, and the count of steps in
    // which the input or the open sub-state changed.
    struct Key {
        const State* state = nullptr;
        const State* sub_state = nullptr;
        uint64_t changes = 0;
        bool operator==(const Key&) const = default;
    };

    // Copies the kept picture of the `width` x `height` game area to `screen`, having
    // composed it with `compose` first when `key` differs from the last one. False
    // when the picture cannot be made; nothing is drawn then.
    bool draw(SDL_Renderer* screen, int width, int height, const Key& key, const std::function<void()>& compose);
    // Lets the picture go: the next frame kept is composed afresh.
    void forget();

private:
    TexturePtr picture_;
    SDL_Renderer* screen_ = nullptr;
    Key key_;
    bool valid_ = false;
};

}  // namespace engine

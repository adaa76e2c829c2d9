#pragma once
// Whether a rectangle is wholly covered by a union of rectangles.
#include <SDL2/SDL_rect.h>

#include <vector>

namespace engine {

bool covered_by(const SDL_Rect& target, const std::vector<SDL_Rect>& covers);

}  // namespace engine

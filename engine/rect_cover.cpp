/*
 * Cuts the target's uncovered pieces against each cover in turn. The target is covered once no
 * piece remains.
 */
#include "engine/rect_cover.h"

#include <algorithm>

namespace engine {
namespace {

// The parts of `r` outside `hole`: up to four rectangles.
void subtract(const SDL_Rect& r, const SDL_Rect& hole, std::vector<SDL_Rect>& out) {
    SDL_Rect overlap;
    if (!SDL_IntersectRect(&r, &hole, &overlap)) {
        out.push_back(r);
        return;
    }
    const int right = r.x + r.w, bottom = r.y + r.h;
    const int o_right = overlap.x + overlap.w, o_bottom = overlap.y + overlap.h;
    // The top and bottom strips take the full width, and the side strips only the overlap's
    // height, so no two pieces overlap. For r {0,0,10,10} and hole {2,2,4,4} the pieces are
    // {0,0,10,2}, {0,6,10,4}, {0,2,2,4} and {6,2,4,4}.
    if (overlap.y > r.y) out.push_back({r.x, r.y, r.w, overlap.y - r.y});
    if (o_bottom < bottom) out.push_back({r.x, o_bottom, r.w, bottom - o_bottom});
    if (overlap.x > r.x) out.push_back({r.x, overlap.y, overlap.x - r.x, overlap.h});
    if (o_right < right) out.push_back({o_right, overlap.y, right - o_right, overlap.h});
}

}  // namespace

bool covered_by(const SDL_Rect& target, const std::vector<SDL_Rect>& covers) {
    std::vector<SDL_Rect> left{target}, next;
    for (const SDL_Rect& hole : covers) {
        next.clear();
        for (const SDL_Rect& piece : left) subtract(piece, hole, next);
        std::swap(left, next);
        if (left.empty()) return true;
    }
    // With no covers the target itself remains, so the result is false.
    return left.empty();
}

}  // namespace engine

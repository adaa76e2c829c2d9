/*
 * Finds, in one pass over the rows, the bounds of the pixels that show and whether all pixels are
 * opaque.
 */
#include "engine/pixel_cover.h"

#include <algorithm>

namespace engine {

PixelCover cover_of(const uint32_t* pixels, int width, int height) {
    PixelCover cover;
    // The bounds start inverted, so the first pixel that shows sets them. If nothing shows,
    // `right` stays -1 and `shown` stays empty.
    int left = width, right = -1, top = height, bottom = -1;
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * width;
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x) {
            const uint32_t a = row[x] >> 24;
            if (a != 0xFF) opaque = false;
            if (a == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right >= 0) cover.shown = SDL_Rect{left, top, right - left + 1, bottom - top + 1};
    // A picture of zero size never clears `opaque`, so it is reported as not opaque here. Example:
    // for 2x1 pixels with alphas 0 and 255, shown is {1,0,1,1} and opaque is false.
    cover.opaque = opaque && width > 0 && height > 0;
    return cover;
}

}  // namespace engine

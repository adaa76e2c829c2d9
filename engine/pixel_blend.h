#pragma once
// One ARGB pixel over another, as SDL's software renderer blends a picture
// (SDL_BLENDMODE_BLEND) onto a surface when both are ARGB8888 and the copy is
// unscaled: a wholly transparent pixel leaves the surface as it is, an opaque one
// replaces it, and otherwise each channel is the sum of the two weighted parts,
// each rounded down (tests/engine/pixel_blend_test.cpp holds it to SDL's own).
#include <cstdint>

namespace engine {

inline uint32_t blend_over(uint32_t src, uint32_t dst) {
    const uint32_t a = src >> 24;
    if (a == 0) return dst;
    if (a == 255) return src;
    const uint32_t keep = 255 - a;
    const uint32_t r = ((((src >> 16) & 0xFF) * a) >> 8) + ((((dst >> 16) & 0xFF) * keep) >> 8);
    const uint32_t g = ((((src >> 8) & 0xFF) * a) >> 8) + ((((dst >> 8) & 0xFF) * keep) >> 8);
    const uint32_t b = (((src & 0xFF) * a) >> 8) + (((dst & 0xFF) * keep) >> 8);
    const uint32_t out_a = ((255 * a) >> 8) + (((dst >> 24) * keep) >> 8);
    return (out_a << 24) | (r << 16) | (g << 8) | b;
}

// A pixel with its alpha scaled by alpha_byte / 255, rounded to the nearest.
inline uint32_t faded(uint32_t argb, uint8_t alpha_byte) {
    const uint32_t a = ((argb >> 24) * alpha_byte + 127) / 255;
    return (argb & 0x00FFFFFFu) | (a << 24);
}

}  // namespace engine

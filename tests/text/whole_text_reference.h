/*
 * Builds the reference bitmap that engine::Text is compared with. draw_whole wraps the text with
 * wrap_whole, which measures candidates with whole_width, sizes a zeroed picture to the field and
 * the line count, and then stamps each line through stamp_whole_line. With an outline, each line
 * is stamped four times at diagonal offsets in the outline colour before it is stamped once in the
 * text colour.
 */
#pragma once
// The plain way to draw a text: every line wrapped and rendered whole, in one call each, into a
// bitmap as tall as all the lines. engine::Text must show exactly the same pixels wherever its
// bitmap can be seen.
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/image/picture.h"
#include "engine/text.h"

namespace text_test {

// Gives 0 for a null font, an empty string or a failed measurement, so these never push a line
// past the field.
inline int whole_width(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (!font || s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Pixels whose colour bits are zero count as background and are skipped; every other pixel inside
// the target is overwritten with argb, with no blending, and anything outside the target is
// clipped.
inline void stamp_whole_line(engine::Picture& target, TTF_Font* font, const std::string& line, int left, int top,
                             uint32_t argb) {
    if (!font || line.empty()) return;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rendered(
        TTF_RenderUTF8_Solid(font, line.c_str(), SDL_Color{255, 255, 255, 255}), SDL_FreeSurface);
    if (!rendered) return;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> argb_surface(
        SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    for (int y = 0; y < argb_surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(argb_surface->pixels) +
                                                            static_cast<size_t>(y) * argb_surface->pitch);
        for (int x = 0; x < argb_surface->w; ++x) {
            const int tx = left + x, ty = top + y;
            if ((row[x] & 0x00FFFFFF) != 0 && tx >= 0 && ty >= 0 && tx < target.width && ty < target.height)
                target.pixels[static_cast<size_t>(ty) * target.width + tx] = argb;
        }
    }
}

// Splits at each '\n', then packs words split at single spaces greedily; a word wider than
// max_width still gets a line of its own and is never broken. Example: "a b" where only "a" fits
// gives "a", then "b". Empty text gives one empty line.
inline std::vector<std::string> wrap_whole(TTF_Font* font, const std::string& text, int max_width) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string line;
        size_t pos = 0;
        // The <= lets the empty word after a trailing space be joined, so a line keeps its
        // trailing blanks.
        while (pos <= paragraph.size() && max_width > 0) {
            const size_t space = paragraph.find(' ', pos);
            const std::string word =
                paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
            const std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && whole_width(font, candidate) > max_width) {
                out.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            if (space == std::string::npos) break;
            pos = space + 1;
        }
        // With no positive width, each paragraph is kept whole as one line.
        out.push_back(max_width > 0 ? line : paragraph);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

struct TextLook {
    double field_width;
    engine::TextAlign align;
    bool outline;
};

inline engine::Picture draw_whole(TTF_Font* font, const std::string& text, const TextLook& look,
                                  uint32_t colour, uint32_t outline_colour) {
    const int gutter = engine::Text::kGutter;
    // A field width of zero or less means no wrapping, and the bitmap fits the widest line.
    const int inner = look.field_width > 0 ? static_cast<int>(look.field_width) - 2 * gutter : 0;
    const std::vector<std::string> lines = wrap_whole(font, text, inner);
    const int line_height = TTF_FontLineSkip(font);
    int widest = 0;
    for (const auto& l : lines) widest = std::max(widest, whole_width(font, l));
    const int w = look.field_width > 0 ? static_cast<int>(look.field_width) : widest + 2 * gutter;
    engine::Picture picture;
    picture.width = std::max(w, 1);
    // For example, 3 lines with a line skip of 8 give 24 + 2 * gutter rows.
    picture.height = static_cast<int>(lines.size()) * line_height + 2 * gutter;
    picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Room turns negative when an unbroken word overflows, moving the line left of the gutter,
        // where stamping clips it. Centring halves the room with integer division.
        const int room = w - 2 * gutter - whole_width(font, lines[i]);
        const int left = gutter + (look.align == engine::TextAlign::Center  ? room / 2
                                   : look.align == engine::TextAlign::Right ? room
                                                                            : 0);
        const int top = gutter + static_cast<int>(i) * line_height;
        if (look.outline)
            for (auto [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
                stamp_whole_line(picture, font, lines[i], left + dx, top + dy, outline_colour);
        stamp_whole_line(picture, font, lines[i], left, top, colour);
    }
    return picture;
}

}  // namespace text_test

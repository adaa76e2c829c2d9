#include "engine/text.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/fonts.h"

namespace engine {
namespace {

int text_width(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (!font || s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Copies the opaque pixels of a rendered line into the picture in one colour.
void stamp_line(Picture& target, TTF_Font* font, const std::string& line, int left, int top, uint32_t argb) {
    if (!font || line.empty()) return;
    SDL_Color white{255, 255, 255, 255};
    SurfacePtr rendered(TTF_RenderUTF8_Solid(font, line.c_str(), white));
    if (!rendered) return;
    SurfacePtr argb_surface(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb_surface) return;
    SDL_LockSurface(argb_surface.get());
    for (int y = 0; y < argb_surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(argb_surface->pixels) +
                                                            static_cast<size_t>(y) * argb_surface->pitch);
        for (int x = 0; x < argb_surface->w; ++x) {
            int tx = left + x, ty = top + y;
            bool ink = (row[x] & 0x00FFFFFF) != 0;  // the glyph is white on the transparent key colour
            if (ink && tx >= 0 && ty >= 0 && tx < target.width && ty < target.height)
                target.pixels[static_cast<size_t>(ty) * target.width + tx] = argb;
        }
    }
    SDL_UnlockSurface(argb_surface.get());
}

}  // namespace

Text::Text(double x, double y, double field_width, const std::string& text, int size)
    : Sprite(x, y), text_(text), field_width_(field_width), size_(size) {
    regenerate();
}

void Text::set_format(int size, uint32_t color, TextAlign align, BorderStyle border, uint32_t border_color) {
    size_ = size;
    color_ = color;
    align_ = align;
    border_ = border;
    border_color_ = border_color;
    regenerate();
}

void Text::set_text(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    regenerate();
}

std::vector<std::string> Text::wrap(const std::string& text, int max_width) const {
    TTF_Font* font = default_font(size_);
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string line;
        size_t pos = 0;
        while (pos <= paragraph.size() && max_width > 0) {
            size_t space = paragraph.find(' ', pos);
            std::string word = paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
            std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && text_width(font, candidate) > max_width) {
                out.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            if (space == std::string::npos) break;
            pos = space + 1;
        }
        out.push_back(max_width > 0 ? line : paragraph);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

void Text::regenerate() {
    TTF_Font* font = default_font(size_);
    int inner = field_width_ > 0 ? static_cast<int>(field_width_) - 2 * kGutter : 0;
    lines_ = wrap(text_, inner);
    int line_height = font ? TTF_FontLineSkip(font) : size_;
    int widest = 0;
    for (const auto& l : lines_) widest = std::max(widest, text_width(font, l));
    int w = field_width_ > 0 ? static_cast<int>(field_width_) : widest + 2 * kGutter;
    int h = static_cast<int>(lines_.size()) * line_height + 2 * kGutter;

    auto picture = std::make_shared<Picture>();
    picture->width = std::max(w, 1);
    picture->height = h;
    picture->pixels.assign(static_cast<size_t>(picture->width) * h, 0);
    for (size_t i = 0; i < lines_.size(); ++i) {
        int lw = text_width(font, lines_[i]);
        int room = w - 2 * kGutter - lw;
        int left = kGutter + (align_ == TextAlign::Center ? room / 2 : align_ == TextAlign::Right ? room : 0);
        int top = kGutter + static_cast<int>(i) * line_height;
        if (border_ == BorderStyle::OutlineFast) {
            for (auto [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
                stamp_line(*picture, font, lines_[i], left + dx, top + dy, border_color_);
        }
        stamp_line(*picture, font, lines_[i], left, top, color_);
    }
    Point keep_origin = origin;
    load_graphic(std::move(picture));
    origin = keep_origin;
}

}  // namespace engine

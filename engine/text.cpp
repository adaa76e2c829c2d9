/*
 * Any change to the text, format or visible height rebuilds the whole picture through regenerate.
 * It wraps the text within the field minus both gutters, sizes the bitmap and stamps each line
 * through TextLine. With OutlineFast, each line is first stamped at four diagonal offsets in the
 * border colour. The result is then loaded as the sprite's graphic, and the origin is kept.
 */
#include "engine/text.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <limits>

#include "engine/fonts.h"
#include "engine/text_line.h"

namespace engine {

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
    // Unchanged text skips the rebuild.
    if (text == text_) return;
    text_ = text;
    regenerate();
}

void Text::set_visible_height(int rows) {
    visible_height_ = rows;
    regenerate();
}

// A line's glyphs and their outline begin at most one row above the line's top.
size_t Text::lines_that_can_show(int line_height) const {
    // A negative visible height or line height means every line is laid out.
    if (visible_height_ < 0 || line_height <= 0) return std::numeric_limits<size_t>::max();
    const int rows = visible_height_ - kGutter + 1;  // line i shows when kGutter + i * line_height - 1 < visible
    return rows <= 0 ? 0 : static_cast<size_t>((rows + line_height - 1) / line_height);
}

void Text::regenerate() {
    TTF_Font* font = default_font(size_);
    // Without a font, the size is used as the line height.
    const int line_height = font ? TTF_FontLineSkip(font) : size_;
    // A field width of 0 or less passes 0, so wrap splits only at line breaks.
    const int inner = field_width_ > 0 ? static_cast<int>(field_width_) - 2 * kGutter : 0;
    lines_ = text_layout::wrap(font, text_, inner, lines_that_can_show(line_height));
    int widest = 0;
    if (field_width_ <= 0)
        for (const auto& l : lines_) widest = std::max(widest, text_layout::measure_up_to(font, l, INT_MAX).width);
    const int w = field_width_ > 0 ? static_cast<int>(field_width_) : widest + 2 * kGutter;
    int h = static_cast<int>(lines_.size()) * line_height + 2 * kGutter;
    // The bitmap ends at the visible height, even when laid-out lines reach further.
    if (visible_height_ >= 0) h = std::min(h, visible_height_);

    auto picture = std::make_shared<Picture>();
    picture->width = std::max(w, 1);
    picture->height = h;
    picture->pixels.assign(static_cast<size_t>(picture->width) * h, 0);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const TextLine line(font, lines_[i], align_, w, kGutter);
        const int top = kGutter + static_cast<int>(i) * line_height;
        // The outline is stamped first, so the main colour stamped afterwards at offset 0 covers
        // it.
        if (border_ == BorderStyle::OutlineFast) {
            for (auto [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
                line.stamp(*picture, top, dx, dy, border_color_);
        }
        line.stamp(*picture, top, 0, 0, color_);
    }
    // The origin is restored after load_graphic, so a rebuild keeps the origin already set.
    Point keep_origin = origin;
    load_graphic(std::move(picture));
    origin = keep_origin;
}

}  // namespace engine

#pragma once
// A text: one or more lines in the default font, laid out within a field width. Of each line only
// what can show inside the field is rendered.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "engine/text_layout.h"

namespace engine {

enum class BorderStyle { None, OutlineFast };

class Text : public Sprite {
public:
    static constexpr int kGutter = 2;  // free pixels around the lines

    // field_width 0: as wide as the text itself.
    Text(double x = 0, double y = 0, double field_width = 0, const std::string& text = "", int size = 8);

    void set_format(int size, uint32_t color, TextAlign align, BorderStyle border = BorderStyle::None,
                    uint32_t border_color = 0);
    void set_text(const std::string& text);
    const std::string& text() const { return text_; }
    double field_width() const { return field_width_; }

    // For a text that stands where only its top `rows` pixel rows can ever show (near the bottom
    // edge of a view that never scrolls it): lines that start further down are not laid out, and
    // the bitmap ends there. Negative: no limit (the default).
    void set_visible_height(int rows);

    // The lines after wrapping at the field width and at line breaks (those that can show).
    const std::vector<std::string>& lines() const { return lines_; }

private:
    void regenerate();
    size_t lines_that_can_show(int line_height) const;

    std::string text_;
    double field_width_;
    int size_;
    uint32_t color_ = 0xFFFFFFFF;
    TextAlign align_ = TextAlign::Left;
    BorderStyle border_ = BorderStyle::None;
    uint32_t border_color_ = 0;
    int visible_height_ = -1;
    std::vector<std::string> lines_;
};

}  // namespace engine

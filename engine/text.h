#pragma once
// A text: one or more lines in the default font, laid out within a field width.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sprite.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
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

    // The lines after wrapping at the field width and at line breaks.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    void regenerate();
    std::vector<std::string> wrap(const std::string& text, int max_width) const;

    std::string text_;
    double field_width_;
    int size_;
    uint32_t color_ = 0xFFFFFFFF;
    TextAlign align_ = TextAlign::Left;
    BorderStyle border_ = BorderStyle::None;
    uint32_t border_color_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace engine

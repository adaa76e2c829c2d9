#pragma once
// One line of a text, rendered as far as it can show in its field: each visible piece rendered on
// its own and put where it lands in the whole line.
//
// Combining marks stacked above a letter make the font library lower every glyph of their line,
// wherever in the line they stand. So every piece of a line that may hold such marks is rendered
// followed by a reference glyph, and how far the reference glyph lands below its usual place is
// that piece's drop; the line drops as far as its lowest-dropping piece, the invisible ones included.
#include <SDL2/SDL_ttf.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/image/picture.h"
#include "engine/text_layout.h"
#include "engine/texture.h"

namespace engine {

class TextLine {
public:
    TextLine(TTF_Font* font, std::string_view line, TextAlign align, int field_width, int gutter);

    // Sets the pixels that the glyphs cover and that land inside the picture, with the line's top
    // at `top` and everything moved by (dx, dy).
    void stamp(Picture& target, int top, int dx, int dy, uint32_t argb) const;

private:
    // A rendering of a piece of the line followed by the reference glyph.
    struct Rendered {
        SurfacePtr surface;
        int piece_columns = 0;        // the piece's; the reference glyph's follow
        std::array<bool, 256> ink{};  // by palette index, for an 8-bit surface
        bool covered(int x, int y) const;
        int first_covered_row(int from_column) const;  // in the columns from there on; -1 when none
    };
    struct Piece {
        Rendered rendered;
        int left = 0;  // where the piece starts in the field
        int drop = 0;
    };

    Rendered render(std::string_view piece) const;
    int drop_of(const Rendered& rendered) const;
    int drop_of_pieces(std::string_view part) const;

    TTF_Font* font_;
    int reference_width_ = 0;
    int reference_row_ = -1;  // the reference glyph's first covered row, alone
    std::vector<Piece> pieces_;
    int drop_ = 0;
};

}  // namespace engine

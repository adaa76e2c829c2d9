/*
 * Renders a line of text piece by piece with SDL_ttf and stamps the pieces' covered pixels into a
 * Picture. The constructor first renders the reference glyph alone to learn its width and first
 * inked row. It then renders each visible piece from text_layout followed by that glyph, and how
 * much lower the glyph's ink starts gives the piece's drop. stamp shifts every piece so that all
 * of them sit at the line's largest drop.
 */
#include "engine/text_line.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

// An ASCII glyph, so a cut point stands right before it, with ink in its top rows.
constexpr char kReference[] = "|";

}  // namespace

TextLine::TextLine(TTF_Font* font, std::string_view line, TextAlign align, int field_width, int gutter)
    : font_(font) {
    if (!font_) return;
    // This must come before any piece is rendered. render subtracts reference_width_, which is
    // still 0 here, so this rendering's piece_columns is its whole width.
    const Rendered reference = render("");
    if (reference.surface) {
        reference_width_ = reference.surface->w;
        reference_row_ = reference.first_covered_row(0);
    }
    line = text_layout::shown_part(line);
    const std::vector<text_layout::PlacedPiece> placed =
        text_layout::visible_pieces(font_, line, align, field_width, gutter);
    for (const text_layout::PlacedPiece& p : placed) {
        Piece piece{render(line.substr(p.begin, p.end - p.begin)), p.left, 0};
        piece.drop = drop_of(piece.rendered);
        drop_ = std::max(drop_, piece.drop);
        pieces_.push_back(std::move(piece));
    }
    const size_t shown_begin = placed.empty() ? line.size() : placed.front().begin;
    const size_t shown_end = placed.empty() ? line.size() : placed.back().end;
    // Text hidden before the first shown piece and after the last one is rendered only to measure
    // its drop. With nothing placed, both bounds are the line's end, so the whole line counts as
    // the part before.
    drop_ = std::max({drop_, drop_of_pieces(line.substr(0, shown_begin)), drop_of_pieces(line.substr(shown_end))});
}

TextLine::Rendered TextLine::render(std::string_view piece) const {
    Rendered r;
    const std::string text = std::string(piece) + kReference;
    r.surface.reset(TTF_RenderUTF8_Solid(font_, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!r.surface) return r;
    // Columns past this belong to the reference glyph. The value is clamped at 0 when the
    // rendering is narrower than the glyph alone.
    r.piece_columns = std::max(0, r.surface->w - reference_width_);
    const SDL_Palette* palette = r.surface->format->palette;
    if (r.surface->format->BytesPerPixel == 1 && palette) {
        // The glyphs are white on the transparent key colour, black.
        for (int i = 0; i < palette->ncolors && i < 256; ++i) {
            const SDL_Color c = palette->colors[i];
            r.ink[static_cast<size_t>(i)] = (c.r | c.g | c.b) != 0;
        }
    } else {
        r.surface.reset(SDL_ConvertSurfaceFormat(r.surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    return r;
}

bool TextLine::Rendered::covered(int x, int y) const {
    const auto* row = static_cast<const unsigned char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    if (surface->format->BytesPerPixel == 1) return ink[row[x]];
    return (reinterpret_cast<const uint32_t*>(row)[x] & 0x00FFFFFF) != 0;
}

int TextLine::Rendered::first_covered_row(int from_column) const {
    for (int y = 0; y < surface->h; ++y)
        for (int x = from_column; x < surface->w; ++x)
            if (covered(x, y)) return y;
    return -1;
}

int TextLine::drop_of(const Rendered& rendered) const {
    if (!rendered.surface || reference_row_ < 0) return 0;
    const int row = rendered.first_covered_row(rendered.piece_columns);
    // Example: the glyph alone first inks row 3 and after this piece row 7, so the drop is 4. No
    // ink in the glyph's columns gives 0.
    return row < 0 ? 0 : row - reference_row_;
}

// Only pieces that may hold combining marks can drop the line.
int TextLine::drop_of_pieces(std::string_view part) const {
    int drop = 0;
    for (size_t at = 0; at < part.size();) {
        const size_t end = text_layout::piece_end(part, at);
        const std::string_view piece = part.substr(at, end - at);
        if (!text_layout::is_plain(piece)) drop = std::max(drop, drop_of(render(piece)));
        at = end;
    }
    return drop;
}

void TextLine::stamp(Picture& target, int top, int dx, int dy, uint32_t argb) const {
    for (const Piece& piece : pieces_) {
        SDL_Surface* s = piece.rendered.surface.get();
        if (!s) continue;
        const int left = dx + piece.left;
        // Each rendering already sits piece.drop rows low, so it moves down by the rest of the
        // line's drop. With drop_ 4 and piece.drop 1 it goes 3 rows lower, and its text ends up 4
        // rows low like every other piece.
        const int row0 = top + dy + drop_ - piece.drop;
        // Clipping to piece_columns keeps the trailing reference glyph off the picture. With left
        // at -5, drawing starts at the piece's column 5.
        const int x0 = std::max(0, -left), x1 = std::min(piece.rendered.piece_columns, target.width - left);
        const int y0 = std::max(0, -row0), y1 = std::min(s->h, target.height - row0);
        SDL_LockSurface(s);
        for (int y = y0; y < y1; ++y) {
            uint32_t* out = target.pixels.data() + static_cast<size_t>(row0 + y) * target.width;
            for (int x = x0; x < x1; ++x)
                if (piece.rendered.covered(x, y)) out[left + x] = argb;
        }
        SDL_UnlockSurface(s);
    }
}

}  // namespace engine

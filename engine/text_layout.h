#pragma once
// Laying out a text in a font: widths, wrapping at a field width, and which pieces of a line can
// show inside the field. Only as much of a text is measured as decides what shows, so a text of
// megabytes costs what its visible part costs.
//
// It rests on one property of the font library's layout, which holds for the bitmap fonts we ship
// (no kerning, every advancing glyph inside its advance): cut before a cut point (see
// is_cut_point), a text lays out as its two parts side by side, the second where the first one's
// pen stops. Each part's glyphs land where they land in the whole; only the height to which
// combining marks lift the glyphs (see text_line.h) is shared by the whole line. A text's width is
// not always its pen's advance: a glyph that does not advance (a combining mark, a joiner) still
// has a box of a glyph's width, which widens the text when it comes last.
#include <SDL2/SDL_ttf.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlign { Left, Center, Right };

namespace text_layout {

// What the font library lays out of a text: everything before its first NUL byte.
std::string_view shown_part(std::string_view text);

// The width in pixels of the shown part of `text` as the font library lays it out in one piece;
// 0 without a font.
int width(TTF_Font* font, std::string_view text);

// How far the pen moves over the shown part of `text`, in one piece.
int advance(TTF_Font* font, std::string_view text);

// True when byte `at` starts a character that never joins the one before it: an ASCII character
// other than NUL; a byte that starts no well-formed UTF-8 sequence and continues none (the font
// library's UTF-8 decoder, HarfBuzz's, reads it as a replacement character of its own); or a
// well-formed character of a block without combining marks, joiners or conjoining jamo (Latin,
// Greek, Cyrillic, punctuation and symbols, kana, CJK ideographs, Hangul syllables, emoji other
// than skin tones).
bool is_cut_point(std::string_view text, size_t at);

// True when every character of `text` starts at a cut point: no combining mark can lift its glyphs.
bool is_plain(std::string_view text);

// Texts are measured in pieces of at least 256 bytes that end at a cut point. A run of 256 further
// bytes without one (a letter under more than about 128 combining marks, or a script whose
// letters and marks the cut points do not tell apart) is cut at a character start instead: the
// font library's time grows with the square of such a run, and its parts may then lay out a
// little differently from the whole.
size_t piece_end(std::string_view text, size_t from);
size_t piece_start(std::string_view text, size_t to);

// The shown part of a text measured piece by piece: its pen's advance and its width.
struct Extent {
    int advance = 0;
    int width = 0;
};
// Both exact when the width is at most `limit`; otherwise the width is some value above `limit`.
// Measures only the pieces needed to tell.
Extent measure_up_to(TTF_Font* font, std::string_view text, int limit);

// The lines of `text` wrapped greedily at `max_width` pixels between words (split at each blank)
// and at every line break; a word wider than `max_width` keeps a line of its own. With
// `max_width` 0 or less only the line breaks split. Only the first `max_lines` lines are made.
std::vector<std::string> wrap(TTF_Font* font, std::string_view text, int max_width, size_t max_lines);

// A piece of a line, bytes [begin, end) of its shown part, whose pen starts at `left` in the field.
struct PlacedPiece {
    size_t begin = 0, end = 0;
    int left = 0;
};

// The pieces of a line that can show in a field `field_width` pixels wide whose lines stand
// `gutter` pixels in from each side, aligned as `align`, in order.
std::vector<PlacedPiece> visible_pieces(TTF_Font* font, std::string_view line, TextAlign align, int field_width,
                                        int gutter);

}  // namespace text_layout
}  // namespace engine

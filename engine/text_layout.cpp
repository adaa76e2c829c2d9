#include "engine/text_layout.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace engine::text_layout {
namespace {

constexpr size_t kPieceBytes = 256;
// Pixels kept beyond each side of the field when choosing what to render: more than a glyph box
// reaches past its pen's advance, and the outline.
constexpr int kMarginPixels = 16;
// An ASCII glyph, so a cut point stands right before it; it advances as wide as its box.
constexpr char kPenProbe[] = "|";

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The character that a well-formed UTF-8 sequence at `at` encodes; -1 when the sequence is not
// well-formed (the decoder then reads its first byte alone as a replacement character).
long decode(std::string_view text, size_t at) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || text.size() - at < length) return -1;
    long code = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if (!is_continuation(byte(k))) return -1;
        code = code << 6 | (byte(k) & 0x3F);
    }
    static constexpr long kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return -1;
    return code;
}

// Blocks of letters and symbols that hold no combining marks, joiners, format characters or
// conjoining jamo.
bool never_joins(long code) {
    static constexpr std::pair<long, long> kBlocks[] = {
        {0x00A0, 0x00AC},   {0x00AE, 0x02FF},    // Latin-1, Latin Extended, IPA, spacing modifiers
        {0x0370, 0x03FF},                        // Greek
        {0x0400, 0x0482},   {0x048A, 0x04FF},    // Cyrillic
        {0x2010, 0x2027},   {0x2030, 0x205E},    // punctuation
        {0x20A0, 0x20C0},   {0x2100, 0x27BF},    // currency, letterlike, arrows, maths, shapes, dingbats
        {0x3041, 0x3096},   {0x30A1, 0x30FA},    // kana
        {0x4E00, 0x9FFF},   {0xAC00, 0xD7A3},    // CJK ideographs, Hangul syllables
        {0x1F300, 0x1F3FA}, {0x1F400, 0x1F64F},  // emoji, without the skin tones
        {0x1F680, 0x1F6FF}, {0x1F900, 0x1F9FF},
    };
    return std::any_of(std::begin(kBlocks), std::end(kBlocks),
                       [code](const auto& block) { return code >= block.first && code <= block.second; });
}

// Whether the continuation byte at `at` belongs to a well-formed sequence begun before it. A
// continuation byte that does not is read as a replacement character of its own.
bool continues_a_character(std::string_view text, size_t at) {
    for (size_t back = 1; back <= 3 && back <= at; ++back) {
        const auto byte = static_cast<unsigned char>(text[at - back]);
        if (is_continuation(byte)) continue;
        const size_t length = decode(text, at - back) < 0 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        return length > back;
    }
    return false;
}

bool starts_a_character(std::string_view text, size_t at) {
    return !is_continuation(static_cast<unsigned char>(text[at])) || !continues_a_character(text, at);
}

// The pieces of a line in order, each with the pen's advance before it. A line is as wide as its
// pieces but the last advance, plus the last one's width. Measuring stops once the advance
// reaches `enough`.
struct MeasuredPieces {
    std::vector<PlacedPiece> pieces;  // `left`: the pen's advance before the piece
    int advance = 0;
    int width = 0;  // of the whole line, when it was measured to its end
};

MeasuredPieces measure_pieces(TTF_Font* font, std::string_view line, int enough) {
    MeasuredPieces m;
    for (size_t begin = 0; begin < line.size() && m.advance < enough;) {
        const size_t end = piece_end(line, begin);
        const std::string_view piece = line.substr(begin, end - begin);
        m.pieces.push_back(PlacedPiece{begin, end, m.advance});
        if (end == line.size()) m.width = m.advance + width(font, piece);
        m.advance += advance(font, piece);
        begin = end;
    }
    return m;
}

std::vector<PlacedPiece> right_aligned(TTF_Font* font, std::string_view line, int field_width, int gutter) {
    std::vector<PlacedPiece> pieces;
    if (line.empty()) return pieces;
    // The last piece ends the line's box at the field's right edge; each piece before it ends
    // where the next one starts.
    size_t begin = piece_start(line, line.size());
    int left = field_width - gutter - width(font, line.substr(begin));
    pieces.push_back(PlacedPiece{begin, line.size(), left});
    while (begin > 0 && left > -kMarginPixels) {
        const size_t end = begin;
        begin = piece_start(line, end);
        left -= advance(font, line.substr(begin, end - begin));
        pieces.push_back(PlacedPiece{begin, end, left});
    }
    std::reverse(pieces.begin(), pieces.end());
    return pieces;
}

// A centred line is measured to its end, for its width; a left one only as far as it can show.
std::vector<PlacedPiece> left_or_centred(TTF_Font* font, std::string_view line, bool centred, int field_width,
                                         int gutter) {
    const MeasuredPieces m = measure_pieces(font, line, centred ? INT_MAX : field_width + kMarginPixels - gutter);
    const int room = field_width - 2 * gutter - m.width;
    const int left = gutter + (centred ? room / 2 : 0);
    std::vector<PlacedPiece> shown;
    for (size_t i = 0; i < m.pieces.size(); ++i) {
        const int piece_left = left + m.pieces[i].left;
        const int next_left = i + 1 < m.pieces.size() ? left + m.pieces[i + 1].left : left + m.advance;
        if (next_left + kMarginPixels >= 0 && piece_left < field_width + kMarginPixels)
            shown.push_back(PlacedPiece{m.pieces[i].begin, m.pieces[i].end, piece_left});
    }
    return shown;
}

// Appends the lines of one paragraph, word by word, until `out` holds `max_lines`. A line's width
// counts up to its first NUL byte, as the font library measures it.
void wrap_paragraph(TTF_Font* font, std::string_view paragraph, int max_width, size_t max_lines,
                    std::vector<std::string>& out) {
    std::string line;
    Extent line_extent;  // exact while the line fits
    bool line_cut_short = false;
    for (size_t pos = 0; out.size() < max_lines;) {
        const size_t space = paragraph.find(' ', pos);
        const std::string_view word = paragraph.substr(pos, space == std::string_view::npos ? space : space - pos);
        const bool word_cut_short = word.find('\0') != std::string_view::npos;
        Extent joined = line_extent;
        if (!line.empty() && !line_cut_short) {
            const Extent added = measure_up_to(font, " " + std::string(word), max_width - line_extent.advance);
            joined = Extent{line_extent.advance + added.advance, line_extent.advance + added.width};
        }
        if (line.empty() || joined.width > max_width) {
            if (!line.empty()) out.push_back(std::move(line));
            line.assign(word);
            line_extent = measure_up_to(font, word, max_width);
            line_cut_short = word_cut_short;
        } else {
            line += ' ';
            line += word;
            line_extent = joined;
            line_cut_short = line_cut_short || word_cut_short;
        }
        if (space == std::string_view::npos) break;
        pos = space + 1;
    }
    if (out.size() < max_lines) out.push_back(std::move(line));
}

}  // namespace

std::string_view shown_part(std::string_view text) { return text.substr(0, text.find('\0')); }

int width(TTF_Font* font, std::string_view text) {
    const std::string shown(shown_part(text));
    int w = 0, h = 0;
    if (!font || shown.empty() || TTF_SizeUTF8(font, shown.c_str(), &w, &h) != 0) return 0;
    return w;
}

// The probe glyph after the text lands where the text's pen stops, and reaches as far as it advances.
int advance(TTF_Font* font, std::string_view text) {
    text = shown_part(text);
    if (text.empty()) return 0;
    return width(font, std::string(text) + kPenProbe) - width(font, kPenProbe);
}

bool is_cut_point(std::string_view text, size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) return byte != 0;
    if (is_continuation(byte)) return !continues_a_character(text, at);
    const long code = decode(text, at);
    return code < 0 || never_joins(code);
}

bool is_plain(std::string_view text) {
    for (size_t at = 0; at < text.size(); ++at)
        if (starts_a_character(text, at) && !is_cut_point(text, at)) return false;
    return true;
}

size_t piece_end(std::string_view text, size_t from) {
    const size_t give_up = from + 2 * kPieceBytes;
    for (size_t at = from + kPieceBytes; at < give_up; ++at)
        if (at >= text.size() || is_cut_point(text, at)) return std::min(at, text.size());
    size_t at = give_up;
    while (at < text.size() && !starts_a_character(text, at)) ++at;
    return std::min(at, text.size());
}

size_t piece_start(std::string_view text, size_t to) {
    if (to <= kPieceBytes) return 0;
    const size_t give_up = to > 2 * kPieceBytes ? to - 2 * kPieceBytes : 0;
    for (size_t at = to - kPieceBytes; at > give_up; --at)
        if (is_cut_point(text, at)) return at;
    size_t at = give_up;
    while (at > 0 && !starts_a_character(text, at)) --at;
    return at;
}

// Measuring stops once the pen has passed `limit`: no text is narrower than its pen's advance.
Extent measure_up_to(TTF_Font* font, std::string_view text, int limit) {
    text = shown_part(text);
    const MeasuredPieces m = measure_pieces(font, text, limit == INT_MAX ? INT_MAX : limit + 1);
    const bool whole = m.pieces.empty() || m.pieces.back().end == text.size();
    return Extent{m.advance, whole ? m.width : m.advance};
}

std::vector<std::string> wrap(TTF_Font* font, std::string_view text, int max_width, size_t max_lines) {
    std::vector<std::string> out;
    for (size_t start = 0; out.size() < max_lines;) {
        const size_t end = text.find('\n', start);
        const std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (max_width > 0)
            wrap_paragraph(font, paragraph, max_width, max_lines, out);
        else
            out.emplace_back(paragraph);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

std::vector<PlacedPiece> visible_pieces(TTF_Font* font, std::string_view line, TextAlign align, int field_width,
                                        int gutter) {
    line = shown_part(line);
    if (align == TextAlign::Right) return right_aligned(font, line, field_width, gutter);
    return left_or_centred(font, line, align == TextAlign::Center, field_width, gutter);
}

}  // namespace engine::text_layout

// A text renders only what can show of it, and shows exactly what the whole text rendered line by
// line would show: the same pixels in every row and column of the field that can be seen.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/fonts.h"
#include "engine/text.h"
#include "support/headless_editor.h"
#include "whole_text_reference.h"

namespace text_test {
namespace {

using namespace std::string_literals;

constexpr uint32_t kColour = 0xFFB4A895, kOutline = 0xFF000000;

struct Look {
    const char* name;
    TextLook look;
    int visible_height;  // -1: all of the text can show
};

// The editor's info and status lines (20 rows above the bottom edge), its centred prompt, and
// narrow fields that wrap almost every word.
const Look kLooks[] = {
    {"status", {1272, engine::TextAlign::Right, true}, 20},
    {"info", {960, engine::TextAlign::Left, true}, 20},
    {"prompt", {960, engine::TextAlign::Center, false}, -1},
    {"narrow_right", {120, engine::TextAlign::Right, true}, -1},
    {"narrow_left", {90, engine::TextAlign::Left, true}, 30},
    {"narrow_centred", {70, engine::TextAlign::Center, true}, -1},
};

void PrintTo(const Look& look, std::ostream* out) { *out << look.name; }

std::string times(const std::string& piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += piece;
    return s;
}

std::string acutes(int n) { return times("\xCC\x81", n); }

struct Name {
    const char* what;
    std::string bytes;
};

// Tileset names as a map file can hold them.
const std::vector<Name>& names() {
    static const std::vector<Name> kNames = {
        {"plain", "tiles.png"},
        {"one_long_word", times("abcdefghijklmnopqrstuvwxyz", 1200)},
        {"many_words", times("tile ", 6000)},
        {"latin_greek_cyrillic", times("caf\xC3\xA9\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1\xD0\x9F\xD1\x80\xD0\xB8", 1500)},
        {"cjk_kana_hangul", times("\xE4\xB8\xAD\xE6\x96\x87\xE3\x81\xB2\xE3\x82\xAB\xED\x95\x9C", 2000)},
        {"emoji_with_tones_joiners_selectors",
         times("\xF0\x9F\x98\x80\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x9D\xA4"
               "\xEF\xB8\x8F",
               800)},
        {"invalid_bytes", times("\xFF\xFE\xC3(\xE4\xB8\x80\x80\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80" "a\xE4\xB8", 1500)},
        {"stray_continuation_bytes", times("\x80\xBF", 2000) + "end"},
        {"decomposed_marks", times("cafe\xCC\x81 e\xCC\xA3\xCC\x82 \xE1\xBB\x87 ", 400)},
        {"stacked_marks_out_of_sight", "x" + acutes(3) + times("a", 5000)},
        {"stacked_marks_in_a_long_word", times("a", 3000) + "o" + acutes(4) + times("b", 3000)},
        {"a_run_of_100_marks", "a" + acutes(100) + "b" + times("c", 400)},
        {"scripts_with_marks",
         times("\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2 "
               "\xE0\xA4\xB9\xE0\xA4\xBF\xE0\xA4\xA8\xE0\xA5\x8D\xE0\xA4\xA6\xE0\xA5\x80 "
               "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9 \xD7\xA2\xD7\x91\xD7\xA8\xD7\x99\xD7\xAA ",
               60)},
        {"nul_and_control_bytes", "tiles\0hidden.png \t\x01\x7F end"s + "\nsecond\r line"},
        {"spaces_and_line_breaks", "  two  leading\n\n  blank line above   \n" + times(" ", 300) + "x\n"},
        {"one_long_word_with_a_nul", times("abc", 3000) + std::string(1, '\0') + times("def", 3000)},
    };
    return kNames;
}

void PrintTo(const Name& name, std::ostream* out) { *out << name.what; }

std::string status_message(const std::string& name) {
    return "LOADED MAP: /home/ana/maps/level 1.json (ORIGINAL TILES: " + name + ")";
}

TTF_Font* shipped_font() {
    engine::register_default_font(std::string(TALVEN_BINARY_DIR) + "/assets/fonts/default.pcf");
    return engine::default_font(8);
}

// Compares the text's bitmap with the whole text's in every row that can show.
void expect_same_visible_pixels(const std::string& text, const Look& look) {
    TTF_Font* font = shipped_font();
    ASSERT_NE(font, nullptr);
    engine::Text shown(0, 0, look.look.field_width);
    shown.set_format(8, kColour, look.look.align,
                     look.look.outline ? engine::BorderStyle::OutlineFast : engine::BorderStyle::None, kOutline);
    shown.set_visible_height(look.visible_height);
    shown.set_text(text);
    const engine::Picture whole = draw_whole(font, text, look.look, kColour, kOutline);
    const engine::Picture& part = shown.pixels();

    const std::vector<std::string> all_lines = wrap_whole(font, text, whole.width - 2 * engine::Text::kGutter);
    ASSERT_LE(shown.lines().size(), all_lines.size());
    for (size_t i = 0; i < shown.lines().size() && look.look.field_width > 0; ++i)
        ASSERT_EQ(shown.lines()[i], all_lines[i]) << "line " << i;
    ASSERT_EQ(part.width, whole.width);
    const int rows = look.visible_height < 0 ? whole.height : std::min(whole.height, look.visible_height);
    ASSERT_EQ(part.height, rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < whole.width; ++x)
            ASSERT_EQ(part.at(x, y), whole.at(x, y)) << "first difference at " << x << "," << y;
}

class VisibleText : public testing::TestWithParam<std::tuple<Look, Name>> {};

TEST_P(VisibleText, ShowsExactlyWhatTheWholeTextShows) {
    const auto& [look, name] = GetParam();
    expect_same_visible_pixels(status_message(name.bytes), look);
}

INSTANTIATE_TEST_SUITE_P(Names, VisibleText, testing::Combine(testing::ValuesIn(kLooks), testing::ValuesIn(names())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).what;
                         });

// Random texts from a fixed seed, built from letters, blanks, line breaks, multibyte and invalid
// UTF-8, combining marks, joiners and NUL bytes.
TEST(VisibleText, RandomTextsShowExactlyWhatTheWholeTextShows) {
    const std::vector<std::string> tokens = {
        "a", "Zq", "09", " ", "  ", "\n", "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xCC\x81", "\xCC\xA3",
        "\xE2\x80\x8D", "\xEF\xB8\x8F", "\xFF", "\xC3", "\x80", "\xE4\xB8", "\t", std::string(1, '\0'), "tileset",
        "\xE0\xB9\x84", "\xE0\xA4\xB9\xE0\xA4\xBF", "\xD8\xB9", "\xF0\x9F\x8F\xBD", "\xE1\x84\x80\xE1\x85\xA1",
        acutes(40), times("abcdefghij", 40),
    };
    std::mt19937 random(20240611);
    for (int round = 0; round < 120; ++round) {
        std::string text;
        const int count = 1 + static_cast<int>(random() % 400);
        for (int k = 0; k < count; ++k) text += tokens[random() % tokens.size()];
        for (const Look& look : kLooks) {
            SCOPED_TRACE(std::string(look.name) + ", round " + std::to_string(round));
            expect_same_visible_pixels(text, look);
            if (HasFatalFailure()) return;
        }
    }
}

// What cannot show is not laid out: a megabyte of words in the status line makes three lines of
// a bitmap 20 rows tall, and a megabyte-long word keeps its own line.
TEST(VisibleText, OnlyTheLinesThatCanShowAreLaidOut) {
    shipped_font();
    engine::Text status(0, 700, 1272);
    status.set_format(8, kColour, engine::TextAlign::Right, engine::BorderStyle::OutlineFast, kOutline);
    status.set_visible_height(20);
    status.set_text(status_message(times("tile ", 200000)));
    EXPECT_EQ(status.lines().size(), 3u);
    EXPECT_EQ(status.frame_height(), 20);
    status.set_text(status_message(times("abcdefgh", 131072)));
    ASSERT_EQ(status.lines().size(), 2u);
    EXPECT_EQ(status.lines()[1].size(), 8u * 131072 + 1);
    EXPECT_EQ(status.frame_width(), 1272);
}

// The editor's own status line, as a map with a long tileset name leaves it.
TEST(EditorStatusLine, ShowsTheTailOfALongMessageAsTheWholeMessageWould) {
    test_support::HeadlessEditor h;
    const std::string message = status_message(times("tile-", 4000) + "\xE4\xB8\xAD\xCC\x81\xFF.png");
    h.editor().set_status(message);
    const engine::Text& status = *h.editor().status_text;
    const engine::Picture whole =
        draw_whole(shipped_font(), message, {status.field_width(), engine::TextAlign::Right, true}, 0xFFB4A895,
                   0xFF000000);
    const engine::Picture& part = status.pixels();
    ASSERT_EQ(part.height, h.game().height - static_cast<int>(status.y));
    ASSERT_EQ(part.width, whole.width);
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x) ASSERT_EQ(part.at(x, y), whole.at(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace text_test

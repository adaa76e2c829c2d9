// Whatever the writer produces, the reader gives back: the same rows and the
// same name bytes, whatever bytes the name holds.
#include <gtest/gtest.h>

#include <random>

#include "editor/files/format/map_json_reader.h"
#include "editor/files/format/map_json_writer.h"
#include "format/printable.h"

namespace editor {
namespace {

// Asserts the read succeeded before comparing anything, then checks rows and name; the last check
// writes the read-back map again and requires the identical text, so the reader returns everything
// the writer puts in the file. Each failure message prints the written text.
void expect_round_trip(const TileRows& rows, const std::string& tileset) {
    const std::string text = map_to_json(rows, tileset);
    const MapReadResult back = read_map_json(text);
    ASSERT_EQ(back.kind, MapReadResult::Kind::Map) << text << "\n" << back.error;
    EXPECT_EQ(back.rows, rows) << text;
    EXPECT_EQ(back.tileset, tileset) << text;
    EXPECT_EQ(map_to_json(back.rows, back.tileset), text);
}

// Wrapping the bytes in their own type lets the PrintTo below show them in test names and
// messages; the implicit constructors let `Values<Name>` take string literals and std::string
// alike.
struct Name {
    Name(const char* text) : bytes(text) {}
    // Takes a std::string so that a name holding a NUL byte keeps its full length; the const char*
    // constructor would stop at the first NUL.
    Name(std::string text) : bytes(std::move(text)) {}
    std::string bytes;
};

// Found by argument-dependent lookup; printable writes bytes outside printable ASCII, and the
// backslash, as \xNN and cuts the text after 48 bytes.
void PrintTo(const Name& name, std::ostream* out) { *out << test_support::printable(name.bytes); }

class NameRoundTrip : public testing::TestWithParam<Name> {};

TEST_P(NameRoundTrip, KeepsTheNameBytes) { expect_round_trip({{0, 5, 0}, {12, 0, 1}}, GetParam().bytes); }

// The 32 bytes 0x00 to 0x1F in order, NUL included, since appending a char to a std::string keeps
// a zero byte.
std::string every_control_byte() {
    std::string bytes;
    for (int c = 0; c < 0x20; ++c) bytes += static_cast<char>(c);
    return bytes;
}

// Names needing JSON escapes (backslashes, quotes, control bytes), bytes at or above 0x7F, a NUL
// inside a name built with an explicit length of 10, and a literal backslash-u sequence that must
// come back as written, not unescaped.
INSTANTIATE_TEST_SUITE_P(Table, NameRoundTrip,
                         testing::Values<Name>("grass.png", "", R"(C:\maps\tiles.png)", R"(say "hi".png)", every_control_byte(),
                                         "\x7f", "caf\xc3\xa9 \xe6\x9c\xa8 \xf0\x9f\x8c\xb2.png",
                                         "\xff\xfe", "\xc3", "\xed\xa0\x80", "\xc0\xaf", "a\xf8\x88\x80\x80\x80z",
                                         std::string("nul\0inside", 10), "\\u0041 is not unescaped"));

TEST(MapJsonRoundTrip, KeepsEveryByteValueInOneName) {
    std::string name;
    for (int c = 0; c < 256; ++c) name += static_cast<char>(c);
    expect_round_trip({{1}}, name);
}

TEST(MapJsonRoundTrip, KeepsRandomMapsAndNames) {
    // A fixed seed gives the same 200 maps each run: 1 to 10 rows of 0 to 9 ids, about half of
    // them 0 and the rest any int32 including the limits, and a name of 0 to 9 arbitrary bytes.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> count(0, 9);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int32_t> any_id(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    for (int round = 0; round < 200; ++round) {
        TileRows rows(static_cast<size_t>(count(random)) + 1);
        for (TileRow& row : rows) {
            row.resize(static_cast<size_t>(count(random)));
            for (int32_t& id : row) id = count(random) < 5 ? 0 : any_id(random);
        }
        std::string name(static_cast<size_t>(count(random)), '\0');
        for (char& c : name) c = static_cast<char>(byte(random));
        expect_round_trip(rows, name);
    }
}

}  // namespace
}  // namespace editor

// The map file text: exact bytes for small maps and names, and agreement with a
// plain reference writer on random maps.
#include <gtest/gtest.h>

#include <random>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "editor/files/format/map_json_writer.h"
#include "support/named_cases.h"

namespace editor {
namespace {

using test_support::PrintTo;

// The literal is 49 characters; the size check makes sure the writer adds nothing beyond it, such
// as a trailing newline.
TEST(MapJsonWriter, WritesTheFortyNineByteExample) {
    const std::string text = map_to_json({{0, 5, 0}, {12, 0, 1}}, "grass.png");
    EXPECT_EQ(text, R"({"data":[[0,5,0],[12,0,1]],"tileset":"grass.png"})");
    EXPECT_EQ(text.size(), 49u);
}

// `name` labels the case in failure messages; `expected` is the exact text the writer must
// produce.
struct WriterCase {
    const char* name;
    TileRows rows;
    std::string tileset;
    std::string expected;
};

class MapJsonWriterCases : public testing::TestWithParam<WriterCase> {};

TEST_P(MapJsonWriterCases, WritesExactBytes) {
    const WriterCase& c = GetParam();
    EXPECT_EQ(map_to_json(c.rows, c.tileset), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MapJsonWriterCases,
    testing::Values(
        WriterCase{"ids at the 32-bit limits and every digit count",
                   {{-2147483647 - 1, 2147483647, -1, 9, 10, 99, 100, 999, 1000, 123456789, -1000000000}},
                   "t",
                   R"({"data":[[-2147483648,2147483647,-1,9,10,99,100,999,1000,123456789,-1000000000]],"tileset":"t"})"},
        WriterCase{"ragged and empty rows as held", {{1, 2, 3}, {}, {4}}, "t",
                   R"({"data":[[1,2,3],[],[4]],"tileset":"t"})"},
        WriterCase{"no rows at all", {}, "", R"({"data":[],"tileset":""})"},
        WriterCase{"backslash doubled", {{0}}, R"(C:\tiles\grass.png)",
                   R"({"data":[[0]],"tileset":"C:\\tiles\\grass.png"})"},
        WriterCase{"quotation mark escaped", {{0}}, R"(a"b.png)", R"({"data":[[0]],"tileset":"a\"b.png"})"},
        WriterCase{"short escapes", {{0}}, "\b\f\n\r\t", R"({"data":[[0]],"tileset":"\b\f\n\r\t"})"},
        WriterCase{"other control bytes as \\u00XX", {{0}}, std::string("\x00\x01\x1f\x0b", 4),
                   R"({"data":[[0]],"tileset":"\u0000\u0001\u001F\u000B"})"},
        WriterCase{"DEL, slash and non-ASCII as they are", {{0}}, "\x7f/\xc3\xa9\xe6\x9c\xa8.png",
                   "{\"data\":[[0]],\"tileset\":\"\x7f/\xc3\xa9\xe6\x9c\xa8.png\"}"},
        WriterCase{"invalid UTF-8 bytes as they are", {{0}}, "\xff\xc3\x80\x80",
                   "{\"data\":[[0]],\"tileset\":\"\xff\xc3\x80\x80\"}"}),
    test_support::CaseName());

// RapidJSON's own writer escapes exactly the same bytes, so it serves as the plain reference.
std::string reference_json(const TileRows& rows, const std::string& tileset) {
    // Uses RapidJSON's Writer with default settings, which gives compact output with no spaces,
    // matching the format the tests above pin down.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("data");
    writer.StartArray();
    for (const TileRow& row : rows) {
        writer.StartArray();
        for (const int32_t id : row) writer.Int(id);
        writer.EndArray();
    }
    writer.EndArray();
    writer.Key("tileset");
    // Passes the length explicitly so NUL bytes in the name are written too; names here are at
    // most 12 bytes, so the SizeType cast cannot truncate.
    writer.String(tileset.data(), static_cast<rapidjson::SizeType>(tileset.size()));
    writer.EndObject();
    // Built from GetSize rather than stopping at a NUL, for the same reason.
    return std::string(buffer.GetString(), buffer.GetSize());
}

TEST(MapJsonWriter, AgreesWithAPlainReferenceOnRandomMaps) {
    // Rows, widths and name lengths run from 0 to 12. Six times in thirteen an id is itself 0 to
    // 12; otherwise it is a random int32 shifted right by 0 to 12 bits, which spreads ids over
    // many digit counts. For example, 2147483647 >> 12 is 524287.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int32_t> any_id(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    std::uniform_int_distribution<int> small(0, 12);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 300; ++round) {
        TileRows rows(static_cast<size_t>(small(random)));
        for (TileRow& row : rows) {
            row.resize(static_cast<size_t>(small(random)));
            for (int32_t& id : row) id = small(random) < 6 ? small(random) : any_id(random) >> small(random);
        }
        std::string name(static_cast<size_t>(small(random)), '\0');
        for (char& c : name) c = static_cast<char>(byte(random));
        // ASSERT stops at the first round where the two writers disagree, and the message names
        // that round.
        ASSERT_EQ(map_to_json(rows, name), reference_json(rows, name)) << "round " << round;
    }
}

}  // namespace
}  // namespace editor

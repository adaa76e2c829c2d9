// Reading map files: which texts are maps, which are valid JSON without a map,
// and which fail, with the reason a user would see.
#include <gtest/gtest.h>

#include "editor/files/format/map_json_reader.h"
#include "format/printable.h"

namespace editor {
namespace {

using Kind = MapReadResult::Kind;

const char* kind_name(Kind kind) {
    switch (kind) {
        case Kind::Map: return "Map";
        case Kind::NoMap: return "NoMap";
        case Kind::Failed: return "Failed";
    }
    return "?";
}

struct MapCase {
    std::string text;
    TileRows rows;
    std::string tileset;
};

void PrintTo(const MapCase& c, std::ostream* out) { *out << test_support::printable(c.text); }

class ReadsAMap : public testing::TestWithParam<MapCase> {};

TEST_P(ReadsAMap, GivesRowsAndStoredName) {
    const MapCase& c = GetParam();
    const MapReadResult result = read_map_json(c.text);
    ASSERT_EQ(kind_name(result.kind), std::string("Map")) << c.text << "\n" << result.error;
    EXPECT_EQ(result.rows, c.rows) << c.text;
    EXPECT_EQ(result.tileset, c.tileset) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadsAMap,
    testing::Values(
        MapCase{R"({"data":[[0,5,0],[12,0,1]],"tileset":"grass.png"})", {{0, 5, 0}, {12, 0, 1}}, "grass.png"},
        MapCase{R"({"tileset":"a.png","data":[[1]],"extra":true})", {{1}}, "a.png"},
        MapCase{" \t\r\n{\"data\":[[1]],\"tileset\":\"a\"}", {{1}}, "a"},
        MapCase{R"({"data":[[1]],"tileset":"a"} trailing [ garbage)", {{1}}, "a"},
        MapCase{R"({"data":[[1]],"tileset":"a"}{"data":[[2]],"tileset":"b"})", {{1}}, "a"},
        MapCase{R"({ "data" : [ [ -2147483648 , 2147483647 , -0 ] ] , "tileset" : "a" })",
                {{-2147483647 - 1, 2147483647, 0}}, "a"},
        MapCase{R"({"data":[[1,2,3],[],[4]],"tileset":"a"})", {{1, 2, 3}, {}, {4}}, "a"},
        MapCase{R"({"data":[[7]],"tileset":"\u00e9\\\"\n\u0000x"})", {{7}}, std::string("\xc3\xa9\\\"\n\0x", 7)},
        MapCase{R"({"data":[[1]],"tileset":12})", {{1}}, "12"},
        MapCase{R"({"data":[[1]],"tileset":-1.5})", {{1}}, "-1.5"},
        MapCase{R"({"data":[[1]],"tileset":false})", {{1}}, "false"},
        MapCase{R"({"data":[[1]],"tileset":{ "n" : [1, "x\n", null] }})", {{1}}, R"({"n":[1,"x\n",null]})"},
        // A name that appears twice: the last value counts.
        MapCase{R"({"data":[[1]],"tileset":null,"tileset":"b","data":[[2,3]]})", {{2, 3}}, "b"},
        MapCase{R"({"data":"x","data":[[4]],"tileset":"a"})", {{4}}, "a"},
        // Values inside ignored members are checked for JSON only.
        MapCase{R"({"other":[[1.5,"x",9999999999]],"data":[[1]],"tileset":"a"})", {{1}}, "a"}));

struct NoMapCase {
    NoMapCase(const char* json) : text(json) {}
    std::string text;
};

void PrintTo(const NoMapCase& c, std::ostream* out) { *out << test_support::printable(c.text); }

class ReadsNoMap : public testing::TestWithParam<NoMapCase> {};

TEST_P(ReadsNoMap, IsValidJsonWithoutTheShapeOfAMap) {
    const MapReadResult result = read_map_json(GetParam().text);
    EXPECT_EQ(kind_name(result.kind), std::string("NoMap")) << GetParam().text << "\n" << result.error;
    EXPECT_TRUE(result.rows.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ReadsNoMap,
                         testing::Values<NoMapCase>(R"([[1]])", "null", "12", R"("data")", R"({})",
                                         R"({"data":[],"tileset":"a.png"})", R"({"data":[1],"tileset":"a.png"})",
                                         R"({"data":[[1],2],"tileset":"a.png"})",
                                         R"({"data":[[1],{"a":[1.5]}],"tileset":"a.png"})",
                                         R"({"data":"x","tileset":"a.png"})", R"({"data":{},"tileset":"a.png"})",
                                         R"({"data":[[1]]})", R"({"data":[[1]],"tileset":null})",
                                         R"({"tileset":"a.png"})", R"({"data":[[1]],"data":[],"tileset":"a"})",
                                         R"({"data":[[1]],"tileset":"a","tileset":null})",
                                         R"({"x":{"data":[[1]],"tileset":"a"}})",
                                         R"([{"data":[[1]],"tileset":"a"}])"));

struct FailCase {
    std::string text;
    std::string reason;  // what the error must contain
};

void PrintTo(const FailCase& c, std::ostream* out) { *out << test_support::printable(c.text); }

class ReadFails : public testing::TestWithParam<FailCase> {};

TEST_P(ReadFails, NamesTheReason) {
    const FailCase& c = GetParam();
    const MapReadResult result = read_map_json(c.text);
    EXPECT_EQ(kind_name(result.kind), std::string("Failed")) << c.text;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.text << "\ngave: " << result.error;
    EXPECT_TRUE(result.rows.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadFails,
    testing::Values(
        FailCase{"", "not JSON: The document is empty at offset 0"},
        FailCase{" \n ", "not JSON: The document is empty at offset 3"},
        FailCase{"garbage", "not JSON: Invalid value at offset 0"},
        FailCase{"\xef\xbb\xbf{\"data\":[[1]],\"tileset\":\"a\"}", "not JSON"},
        FailCase{R"({"data":[[1]],"tileset":"a")", "not JSON: Missing a comma or '}' after an object member at offset 27"},
        FailCase{R"({"data":[[1],"tileset":"a"})", "not JSON"},
        FailCase{R"({"data":[[1]],"tileset":"a","x":[1,})", "not JSON"},
        FailCase{std::string("{\"data\":[[1]],\"tileset\":\"a\0b\"}", 31), "not JSON"},
        FailCase{"{\"data\":[[1]],\"tileset\":\"a\nb\"}", "not JSON"},
        FailCase{R"({"data":[[9999999999]],"tileset":"a"})", "row 1, column 1: 9999999999 is not a 32-bit integer"},
        FailCase{R"({"data":[[0],[1,2147483648]],"tileset":"a"})", "row 2, column 2: 2147483648 is not a 32-bit integer"},
        FailCase{R"({"data":[[-2147483649]],"tileset":"a"})", "row 1, column 1: -2147483649 is not a 32-bit integer"},
        FailCase{R"({"data":[[1,1.5]],"tileset":"a"})", "row 1, column 2: 1.5 is not a 32-bit integer"},
        FailCase{R"({"data":[[1e2]],"tileset":"a"})", "row 1, column 1: 100.0 is not a 32-bit integer"},
        FailCase{R"({"data":[[18446744073709551616]],"tileset":"a"})", "is not a 32-bit integer"},
        FailCase{R"({"data":[["x"]],"tileset":"a"})", "row 1, column 1: a string is not a tile id"},
        FailCase{R"({"data":[[true]],"tileset":"a"})", "row 1, column 1: true is not a tile id"},
        FailCase{R"({"data":[[null]],"tileset":"a"})", "row 1, column 1: null is not a tile id"},
        FailCase{R"({"data":[[1,[2]]],"tileset":"a"})", "row 1, column 2: a list is not a tile id"},
        FailCase{R"({"data":[[{}]],"tileset":"a"})", "row 1, column 1: an object is not a tile id"},
        // A bad id fails the read even where the rest would give no map.
        FailCase{R"({"data":[[1.5]]})", "row 1, column 1: 1.5 is not a 32-bit integer"},
        FailCase{R"({"data":[2,[1.5]],"tileset":"a"})", "row 1, column 1: 1.5 is not a 32-bit integer"}));

// 100,000 levels of nesting cost heap, not stack: no overflow, and the whole value is checked.
std::string nested_lists(size_t depth, const std::string& core) {
    return std::string(depth, '[') + core + std::string(depth, ']');
}

TEST(MapJsonReaderDepth, DeepNestingInAnIgnoredMemberIsCheckedWithoutOverflow) {
    const std::string deep = nested_lists(100000, "1");
    EXPECT_EQ(read_map_json(R"({"x":)" + deep + R"(,"data":[[1]],"tileset":"a"})").kind, Kind::Map);
    EXPECT_EQ(read_map_json(R"({"x":)" + deep + R"(]],"data":[[1]],"tileset":"a"})").kind, Kind::Failed);
    EXPECT_EQ(read_map_json(deep).kind, Kind::NoMap);
}

TEST(MapJsonReaderDepth, DeepNestingInsideDataOrTilesetWithoutOverflow) {
    const std::string deep = nested_lists(100000, "1");
    const MapReadResult in_data = read_map_json(R"({"data":)" + deep + R"(,"tileset":"a"})");
    EXPECT_EQ(in_data.kind, Kind::Failed);
    EXPECT_NE(in_data.error.find("row 1, column 1: a list is not a tile id"), std::string::npos) << in_data.error;

    const MapReadResult in_element = read_map_json(R"({"data":[[1],{"x":)" + deep + R"(}],"tileset":"a"})");
    EXPECT_EQ(in_element.kind, Kind::NoMap);

    const MapReadResult as_tileset = read_map_json(R"({"data":[[1]],"tileset":)" + deep + "}");
    ASSERT_EQ(as_tileset.kind, Kind::Map);
    EXPECT_EQ(as_tileset.tileset, deep);
}

TEST(MapJsonReader, KeepsLargeRectangularMapsWithoutSpareCapacity) {
    std::string text = R"({"data":[)";
    for (int row = 0; row < 300; ++row) {
        text += row == 0 ? "[" : ",[";
        for (int column = 0; column < 500; ++column) text += (column == 0 ? "" : ",") + std::to_string(row * column % 97);
        text += "]";
    }
    text += R"(],"tileset":"big.png"})";
    const MapReadResult result = read_map_json(text);
    ASSERT_EQ(result.kind, Kind::Map) << result.error;
    ASSERT_EQ(result.rows.size(), 300u);
    for (size_t row = 0; row < result.rows.size(); ++row) {
        ASSERT_EQ(result.rows[row].size(), 500u);
        EXPECT_LE(result.rows[row].capacity(), 500u + 500u / 8 + 64);
        EXPECT_EQ(result.rows[row][499], static_cast<int32_t>(row * 499 % 97));
    }
}

}  // namespace
}  // namespace editor

// Reading map files: which texts are maps, which are valid JSON without a map,
// and which fail, with the reason a user would see. Ids written in other forms
// and refused ids are in map_json_ids_test.cpp.
#include <gtest/gtest.h>

#include "editor/files/format/map_json_reader.h"
#include "format/printable.h"
#include "support/named_cases.h"

namespace editor {
namespace {

using Kind = MapReadResult::Kind;

// Turns the kind into its name, so a failed assertion shows "Map", "NoMap" or "Failed" rather than
// a bare enum value; "?" covers any value outside those three.
const char* kind_name(Kind kind) {
    switch (kind) {
        case Kind::Map: return "Map";
        case Kind::NoMap: return "NoMap";
        case Kind::Failed: return "Failed";
    }
    return "?";
}

// Collects the 254 byte values, NUL and every control byte included, that may stand raw between
// quotes; only the quote and the backslash are left out, since one would end the string and the
// other would start an escape.
std::string every_byte_a_string_may_hold_raw() {
    std::string bytes;
    for (int c = 0; c < 256; ++c) {
        if (c != '"' && c != '\\') bytes += static_cast<char>(c);
    }
    return bytes;
}

// One text that must read as a map, with the rows it must give back and the tileset text: decoded
// from escapes for a string, or written without white space outside strings for any other value.
struct MapCase {
    const char* name;
    std::string text;
    TileRows rows;
    std::string tileset;
};

// gtest prints a parameter through this PrintTo, so a failing case shows its text passed through
// test_support::printable instead of being written straight to the stream.
void PrintTo(const MapCase& c, std::ostream* out) { *out << test_support::printable(c.text); }

class ReadsAMap : public testing::TestWithParam<MapCase> {};

// The kind is asserted first, so rows and tileset are compared only once the text has read as a
// map; the error is added to the failure message to show why it did not.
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
        MapCase{"TheFortyNineByteExample", R"({"data":[[0,5,0],[12,0,1]],"tileset":"grass.png"})",
                {{0, 5, 0}, {12, 0, 1}}, "grass.png"},
        MapCase{"MembersInAnyOrderWithAnExtraOne", R"({"tileset":"a.png","data":[[1]],"extra":true})", {{1}}, "a.png"},
        MapCase{"WhiteSpaceBeforeTheValue", " \t\r\n{\"data\":[[1]],\"tileset\":\"a\"}", {{1}}, "a"},
        MapCase{"TextAfterTheValueIgnored", R"({"data":[[1]],"tileset":"a"} trailing [ garbage)", {{1}}, "a"},
        MapCase{"SecondValueIgnored", R"({"data":[[1]],"tileset":"a"}{"data":[[2]],"tileset":"b"})", {{1}}, "a"},
        MapCase{"NulAfterTheValueIgnored", std::string("{\"data\":[[1]],\"tileset\":\"a\"}\0[", 30), {{1}}, "a"},
        MapCase{"WhiteSpaceEverywhere", R"({ "data" : [ [ -2147483648 , 2147483647 , -0 ] ] , "tileset" : "a" })",
                {{-2147483647 - 1, 2147483647, 0}}, "a"},
        MapCase{"RaggedAndEmptyRows", R"({"data":[[1,2,3],[],[ ],[4]],"tileset":"a"})", {{1, 2, 3}, {}, {}, {4}}, "a"},
        MapCase{"EscapesDecoded", R"({"data":[[7]],"tileset":"\u00e9\\\"\n\u0000x\/"})", {{7}},
                std::string("\xc3\xa9\\\"\n\0x/", 8)},
        MapCase{"SurrogatePairAsOneCharacter", R"({"data":[[7]],"tileset":"\ud83c\udf32"})", {{7}}, "\xf0\x9f\x8c\xb2"},
        MapCase{"LoneSurrogatesKeptInThreeBytes", R"({"data":[[7]],"tileset":"\ud800\udc00\udc00\ud800x"})", {{7}},
                "\xf0\x90\x80\x80\xed\xb0\x80\xed\xa0\x80x"},
        MapCase{"EscapedMemberNames", R"({"d\u0061ta":[[3]],"\u0074ileset":"a"})", {{3}}, "a"},
        // Files written with control characters unescaped, as the format's first writer did.
        MapCase{"RawControlBytesInTheName", "{\"data\":[[1]],\"tileset\":\"a\x01\x1f\x7f\tb\nc\rd\"}", {{1}},
                "a\x01\x1f\x7f\tb\nc\rd"},
        MapCase{"RawNulInTheName", std::string("{\"data\":[[1]],\"tileset\":\"a\0b\"}", 30), {{1}},
                std::string("a\0b", 3)},
        MapCase{"EveryByteValueRawInTheName", "{\"data\":[[1]],\"tileset\":\"" + every_byte_a_string_may_hold_raw() + "\"}",
                {{1}}, every_byte_a_string_may_hold_raw()},
        MapCase{"RawControlBytesInIgnoredMembers", "{\"x\x01\":\"\x02\n\",\"data\":[[1]],\"tileset\":\"a\"}", {{1}}, "a"},
        // A tileset that is no string: its text as the file writes it, white space outside strings left out.
        MapCase{"NumberTileset", R"({"data":[[1]],"tileset":12})", {{1}}, "12"},
        MapCase{"FractionTileset", R"({"data":[[1]],"tileset":-1.5})", {{1}}, "-1.5"},
        MapCase{"ExponentTilesetAsWritten", R"({"data":[[1]],"tileset":1E2})", {{1}}, "1E2"},
        MapCase{"FalseTileset", R"({"data":[[1]],"tileset":false})", {{1}}, "false"},
        MapCase{"ObjectTilesetCompact", R"({"data":[[1]],"tileset":{ "n" : [1, "x\n y", null] }})", {{1}},
                R"({"n":[1,"x\n y",null]})"},
        // A name that appears twice: the last value counts.
        MapCase{"LastTilesetAndLastDataCount", R"({"data":[[1]],"tileset":null,"tileset":"b","data":[[2,3]]})",
                {{2, 3}}, "b"},
        MapCase{"LaterDataReplacesANonList", R"({"data":"x","data":[[4]],"tileset":"a"})", {{4}}, "a"},
        // Ignored members may hold any JSON value; they are checked for JSON only.
        MapCase{"NonIdsInIgnoredMembers", R"({"other":[[1.5,"x",9999999999]],"data":[[1]],"tileset":"a"})", {{1}}, "a"},
        MapCase{"NumberBeyondDoubleInIgnoredMember", R"({"x":1e400,"data":[[1]],"tileset":"a"})", {{1}}, "a"},
        MapCase{"NumbersBeyondAnyLimitInIgnoredMember",
                R"({"x":[-1e-400,18446744073709551616,1e99999999999999999999,0.0000000001e-2147483639,)"
                R"(1e2147483647,1e-2147483648,)" + std::string(1000, '9') + R"(],"data":[[1]],"tileset":"a"})",
                {{1}}, "a"},
        MapCase{"LoneSurrogateInIgnoredMember", R"({"x":"\udead","data":[[1]],"tileset":"a"})", {{1}}, "a"},
        MapCase{"EmptyContainersInIgnoredMember", R"({"x":[{},[],{"":[]}],"data":[[1]],"tileset":"a"})", {{1}}, "a"}),
    test_support::CaseName());

// A text that is valid JSON without the map's shape. As these cases show, that shape is one
// top-level object whose last "data" is a non-empty list of lists and whose last "tileset" is
// present and not null.
struct NoMapCase {
    const char* name;
    std::string text;
};

void PrintTo(const NoMapCase& c, std::ostream* out) { *out << test_support::printable(c.text); }

class ReadsNoMap : public testing::TestWithParam<NoMapCase> {};

// NoMap differs from Failed: the text is valid JSON holding something other than a map, so it
// carries neither rows nor an error.
TEST_P(ReadsNoMap, IsValidJsonWithoutTheShapeOfAMap) {
    const MapReadResult result = read_map_json(GetParam().text);
    EXPECT_EQ(kind_name(result.kind), std::string("NoMap")) << GetParam().text << "\n" << result.error;
    EXPECT_TRUE(result.rows.empty());
    EXPECT_TRUE(result.error.empty());
}

// ZeroFollowedByDigits reads the value 0 and stops there, so "123" is text after the value rather
// than a bad number. NameWithANulAfterData names a member "data" plus a NUL, which is not "data",
// so no rows are found.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadsNoMap,
    testing::Values(NoMapCase{"BareRows", R"([[1]])"},
                    // Overflowed a signed int in the exponent arithmetic of the RapidJSON reader used before.
                    NoMapCase{"BareRowWithAnExponentNearTheIntLimit", "[[0.0000000001e-2147483639]]"},
                    NoMapCase{"Null", "null"}, NoMapCase{"Number", "12"},
                    NoMapCase{"NumberFollowedByText", "12x"}, NoMapCase{"ZeroFollowedByDigits", "0123"},
                    NoMapCase{"String", R"("data")"}, NoMapCase{"EmptyObject", R"({})"},
                    NoMapCase{"NoRows", R"({"data":[],"tileset":"a.png"})"},
                    NoMapCase{"RowNotAList", R"({"data":[1],"tileset":"a.png"})"},
                    NoMapCase{"SecondRowNotAList", R"({"data":[[1],2],"tileset":"a.png"})"},
                    NoMapCase{"ObjectAmongRowsNotLookedInto", R"({"data":[[1],{"a":[1.5]}],"tileset":"a.png"})"},
                    NoMapCase{"DataAString", R"({"data":"x","tileset":"a.png"})"},
                    NoMapCase{"DataAnObject", R"({"data":{},"tileset":"a.png"})"},
                    NoMapCase{"NoTileset", R"({"data":[[1]]})"},
                    NoMapCase{"NullTileset", R"({"data":[[1]],"tileset":null})"},
                    NoMapCase{"NullTilesetWithWhiteSpace", R"({"data":[[1]],"tileset" : null })"},
                    NoMapCase{"NoData", R"({"tileset":"a.png"})"},
                    NoMapCase{"LaterEmptyData", R"({"data":[[1]],"data":[],"tileset":"a"})"},
                    NoMapCase{"LaterNullTileset", R"({"data":[[1]],"tileset":"a","tileset":null})"},
                    NoMapCase{"NameWithANulAfterData", R"({"data\u0000":[[1]],"tileset":"a"})"},
                    NoMapCase{"MapOneLevelDown", R"({"x":{"data":[[1]],"tileset":"a"}})"},
                    NoMapCase{"MapInsideAList", R"([{"data":[[1]],"tileset":"a"}])"}),
    test_support::CaseName());

// One text that must fail, with the part of the message that must appear in the error.
struct FailCase {
    const char* name;
    std::string text;
    std::string reason;  // what the error must contain
};

void PrintTo(const FailCase& c, std::ostream* out) { *out << test_support::printable(c.text); }

class ReadFails : public testing::TestWithParam<FailCase> {};

// A failed read leaves no rows and a value_end of 0, however far the text was read before the
// fault was found.
TEST_P(ReadFails, NamesTheReason) {
    const FailCase& c = GetParam();
    const MapReadResult result = read_map_json(c.text);
    EXPECT_EQ(kind_name(result.kind), std::string("Failed")) << c.text;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.text << "\ngave: " << result.error;
    EXPECT_TRUE(result.rows.empty());
    EXPECT_EQ(result.value_end, 0u);
}

// Every rule of RFC 8259 holds, in ignored members too; only raw control bytes in strings are let through.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadFails,
    testing::Values(
        FailCase{"Empty", "", "not JSON: The document is empty at offset 0"},
        FailCase{"OnlyWhiteSpace", " \n ", "not JSON: The document is empty at offset 3"},
        FailCase{"Garbage", "garbage", "not JSON: Invalid value at offset 0"},
        FailCase{"NulBeforeTheValue", std::string("\0{}", 3), "not JSON: Invalid value at offset 0"},
        FailCase{"ByteOrderMark", "\xef\xbb\xbf{\"data\":[[1]],\"tileset\":\"a\"}", "not JSON"},
        FailCase{"UnclosedObject", R"({"data":[[1]],"tileset":"a")",
                 "not JSON: Missing a comma or '}' after an object member at offset 27"},
        FailCase{"UnclosedData", R"({"data":[[1],"tileset":"a"})", "not JSON"},
        FailCase{"TrailingCommaInIgnoredList", R"({"data":[[1]],"tileset":"a","x":[1,})", "not JSON: Invalid value"},
        FailCase{"TrailingCommaInObject", R"({"data":[[1]],"tileset":"a",})", "not JSON: Missing a name"},
        FailCase{"TrailingCommaInRow", R"({"data":[[1,]],"tileset":"a"})", "not JSON: Invalid value at offset 12"},
        FailCase{"MissingColon", R"({"data" [[1]]})", "not JSON: Missing a colon"},
        FailCase{"NameNotAString", R"({data:[[1]]})", "not JSON: Missing a name"},
        FailCase{"ElementsWithoutComma", R"({"x":[1 2],"data":[[1]],"tileset":"a"})", "not JSON: Missing a comma or ']'"},
        FailCase{"IdsWithoutComma", R"({"data":[[1 2]],"tileset":"a"})", "not JSON: Missing a comma or ']'"},
        FailCase{"LeadingZero", R"({"data":[[01]],"tileset":"a"})", "not JSON: Missing a comma or ']'"},
        FailCase{"LeadingZeroInIgnoredMember", R"({"x":-01,"data":[[1]],"tileset":"a"})", "not JSON"},
        FailCase{"LeadingPlus", R"({"data":[[+1]],"tileset":"a"})", "not JSON: Invalid value"},
        FailCase{"LeadingPoint", R"({"x":.5,"data":[[1]],"tileset":"a"})", "not JSON: Invalid value"},
        FailCase{"MinusAlone", R"({"data":[[-]],"tileset":"a"})", "not JSON: Invalid value"},
        FailCase{"PointWithoutDigits", R"({"data":[[1.]],"tileset":"a"})", "not JSON: Missing digits after the decimal"},
        FailCase{"ExponentWithoutDigits", R"({"x":1e+,"data":[[1]],"tileset":"a"})", "not JSON: Missing digits in the exponent"},
        FailCase{"NumberCutAtTheEnd", "1e", "not JSON: Missing digits in the exponent of a number at offset 2"},
        FailCase{"MisspeltLiteral", R"({"x":tru,"data":[[1]],"tileset":"a"})", "not JSON: Invalid value"},
        FailCase{"LiteralCutAtTheEnd", "nul", "not JSON: Invalid value"},
        FailCase{"UnknownEscape", R"({"data":[[1]],"tileset":"a\x"})", "not JSON: Invalid escape character"},
        FailCase{"ShortUnicodeEscape", R"({"data":[[1]],"tileset":"\u12G4"})", "not JSON: Incorrect hex digit"},
        FailCase{"UnicodeEscapeCutAtTheEnd", R"("\u12)", "not JSON: Incorrect hex digit"},
        FailCase{"StringCutAtTheEnd", "{\"data\":[[1]],\"tileset\":\"a\x01", "not JSON: Missing a closing quotation mark"},
        FailCase{"BackslashAtTheEnd", R"("a\)", "not JSON: Missing a closing quotation mark"},
        FailCase{"SingleQuotes", R"({'data':[[1]]})", "not JSON: Missing a name"},
        FailCase{"NulBetweenTokens", std::string("{\"data\":[[1]],\0\"tileset\":\"a\"}", 30), "not JSON: Missing a name"},
        FailCase{"ControlByteOutsideAString", "{\"data\":[[1]],\x01\"tileset\":\"a\"}", "not JSON: Missing a name"},
        // A refused id and broken JSON in one file: the broken JSON is what the file is.
        FailCase{"RefusedIdInACutFile", R"({"data":[[1.5]],"tileset":"a")", "not JSON: Missing a comma or '}'"}),
    test_support::CaseName());

// value_end counts bytes from the start of the text, leading white space included: one space plus
// the 28-byte object gives 29, and "0123" stops after its 0. The last object, 16 bytes, has no
// tileset, so it is no map; its 1.5 is never refused, and it still reports where the value ends.
TEST(MapJsonReaderValueEnd, IsJustPastTheFirstValue) {
    EXPECT_EQ(read_map_json(R"( {"data":[[1]],"tileset":"a"}  x)").value_end, 29u);
    EXPECT_EQ(read_map_json("0123").value_end, 1u);
    EXPECT_EQ(read_map_json(R"({"data":[[1.5]]} [)").value_end, 16u);
}

// 100,000 levels of nesting cost heap, not stack: no overflow, and the whole value is checked.
std::string nested_lists(size_t depth, const std::string& core) {
    // Wraps core in depth opening and depth closing brackets; nested_lists(2, "1") gives "[[1]]".
    return std::string(depth, '[') + core + std::string(depth, ']');
}

// A deep list that closes properly leaves the object a map; two extra closing brackets after it
// break the object.
TEST(MapJsonReaderDepth, DeepNestingInAnIgnoredMemberIsCheckedWithoutOverflow) {
    const std::string deep = nested_lists(100000, "1");
    EXPECT_EQ(read_map_json(R"({"x":)" + deep + R"(,"data":[[1]],"tileset":"a"})").kind, Kind::Map);
    EXPECT_EQ(read_map_json(R"({"x":)" + deep + R"(]],"data":[[1]],"tileset":"a"})").kind, Kind::Failed);
    // A bare deep list is valid JSON but no map; the same brackets never closed fail, since the
    // whole value is checked.
    EXPECT_EQ(read_map_json(deep).kind, Kind::NoMap);
    EXPECT_EQ(read_map_json(std::string(100000, '[')).kind, Kind::Failed);
}

// Here the deep list is "data" itself: its only element is a list, so it has the shape of one row,
// and that row's first cell, another list, is refused at row 1, column 1.
TEST(MapJsonReaderDepth, DeepNestingInsideDataOrTilesetWithoutOverflow) {
    const std::string deep = nested_lists(100000, "1");
    const MapReadResult in_data = read_map_json(R"({"data":)" + deep + R"(,"tileset":"a"})");
    EXPECT_EQ(in_data.kind, Kind::Failed);
    EXPECT_NE(in_data.error.find("row 1, column 1: a list is not a tile id"), std::string::npos) << in_data.error;

    // The same data without a tileset has no map's shape, so its cells are never looked into.
    EXPECT_EQ(read_map_json(R"({"data":)" + deep + "}").kind, Kind::NoMap);

    // An object among the elements of "data" is no row, so the deep value inside it makes the file
    // no map.
    const MapReadResult in_element = read_map_json(R"({"data":[[1],{"x":)" + deep + R"(}],"tileset":"a"})");
    EXPECT_EQ(in_element.kind, Kind::NoMap);

    // As the tileset the deep list comes back byte for byte, since it holds no white space to
    // leave out.
    const MapReadResult as_tileset = read_map_json(R"({"data":[[1]],"tileset":)" + deep + "}");
    ASSERT_EQ(as_tileset.kind, Kind::Map);
    EXPECT_EQ(as_tileset.tileset, deep);
}

// 300 rows of 500 ids; row * column % 97 keeps the ids small but different, and the last cell of
// each row is checked against the same formula.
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
        // Capacity may exceed the length by at most an eighth plus 64 elements: 500 + 62 + 64 =
        // 626 here.
        EXPECT_LE(result.rows[row].capacity(), 500u + 500u / 8 + 64);
        EXPECT_EQ(result.rows[row][499], static_cast<int32_t>(row * 499 % 97));
    }
}

// Rows of 2, 5000, 1, 0, 5000 and 2 ids in turn, so a short or empty row read right after a long
// one must not carry that row's capacity.
TEST(MapJsonReader, KeepsRowsOfChangingLengthsWithoutSpareCapacity) {
    std::string long_row = "[1";
    for (int column = 1; column < 5000; ++column) long_row += ",1";
    long_row += "]";
    const MapReadResult result =
        read_map_json(R"({"data":[[1,2],)" + long_row + ",[3],[]," + long_row + R"(,[4,5]],"tileset":"a"})");
    ASSERT_EQ(result.kind, Kind::Map) << result.error;
    ASSERT_EQ(result.rows.size(), 6u);
    EXPECT_EQ(result.rows[2], TileRow{3});
    // The same bound as above, taken per row: for the empty row it allows at most 64 elements of
    // capacity, and for the 5000-id rows 5000 + 625 + 64.
    for (const TileRow& row : result.rows) EXPECT_LE(row.capacity(), row.size() + row.size() / 8 + 64);
}

}  // namespace
}  // namespace editor

// Tile ids in a map file: a whole number within 32 bits is an id however it is
// written; anything else fails the read of a map with a message that points at it
// as the file counts and writes it. A file without the shape of a map is no map,
// whatever its rows hold.
#include <gtest/gtest.h>

#include <random>

#include "editor/files/format/map_json_reader.h"
#include "format/printable.h"
#include "support/named_cases.h"

namespace editor {
namespace {

using Kind = MapReadResult::Kind;

struct IdCase {
    const char* name;
    std::string written;
    int32_t id;
};

void PrintTo(const IdCase& c, std::ostream* out) { *out << c.written; }

class ReadsAnId : public testing::TestWithParam<IdCase> {};

TEST_P(ReadsAnId, AsTheWholeNumberItIs) {
    const IdCase& c = GetParam();
    for (const std::string& text : {R"({"data":[[0,)" + c.written + R"(,0]],"tileset":"a"})",
                                    R"({"data":[[ )" + c.written + R"( ]],"tileset":"a"})"}) {
        const MapReadResult result = read_map_json(text);
        ASSERT_EQ(result.kind, Kind::Map) << text << "\n" << result.error;
        EXPECT_EQ(result.rows[0][result.rows[0].size() == 3 ? 1 : 0], c.id) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadsAnId,
    testing::Values(IdCase{"Plain", "7", 7}, IdCase{"NegativeZero", "-0", 0}, IdCase{"ZeroFraction", "1.0", 1},
                    IdCase{"ZeroFractionNegative", "-12.000", -12}, IdCase{"ExponentZero", "2e0", 2},
                    IdCase{"UpperCaseExponent", "1E2", 100}, IdCase{"PlusExponent", "3e+2", 300},
                    IdCase{"FractionMadeWholeByTheExponent", "0.5e1", 5},
                    IdCase{"NegativeExponentOnTrailingZeros", "100e-2", 1},
                    IdCase{"LargestAsAFraction", "2147483647.0", 2147483647},
                    IdCase{"SmallestWithExponent", "-2147483648e0", -2147483647 - 1},
                    IdCase{"LargestFromElevenDigits", "21474836470e-1", 2147483647},
                    IdCase{"LargestFromTenThousandDigits", "2147483647" + std::string(10000, '0') + "e-10000", 2147483647},
                    IdCase{"ZeroWithAHugeExponent", "0e99999999999999999999", 0},
                    IdCase{"ZeroWithAHugeNegativeExponent", "-0.000e-2147483649", 0},
                    IdCase{"BillionAsExponent", "1e9", 1000000000}),
    test_support::CaseName());

struct RefusedCase {
    const char* name;
    std::string text;
    std::string error;  // the whole message
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << test_support::printable(c.text); }

class RefusesAnId : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusesAnId, NamingRowColumnAndValue) {
    const RefusedCase& c = GetParam();
    const MapReadResult result = read_map_json(c.text);
    EXPECT_EQ(result.kind, Kind::Failed) << c.text;
    EXPECT_EQ(result.error, c.error) << c.text;
    EXPECT_TRUE(result.rows.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusesAnId,
    testing::Values(
        RefusedCase{"OverThirtyTwoBits", R"({"data":[[9999999999]],"tileset":"a"})",
                    "row 1, column 1: 9999999999 is not a 32-bit integer"},
        RefusedCase{"JustOverTheLargest", R"({"data":[[0],[1,2147483648]],"tileset":"a"})",
                    "row 2, column 2: 2147483648 is not a 32-bit integer"},
        RefusedCase{"JustUnderTheSmallest", R"({"data":[[-2147483649]],"tileset":"a"})",
                    "row 1, column 1: -2147483649 is not a 32-bit integer"},
        RefusedCase{"OverSixtyFourBits", R"({"data":[[18446744073709551616]],"tileset":"a"})",
                    "row 1, column 1: 18446744073709551616 is not a 32-bit integer"},
        RefusedCase{"Fraction", R"({"data":[[1,1.5]],"tileset":"a"})", "row 1, column 2: 1.5 is not a 32-bit integer"},
        RefusedCase{"FractionWithTrailingZero", R"({"data":[[1.50]],"tileset":"a"})",
                    "row 1, column 1: 1.50 is not a 32-bit integer"},
        RefusedCase{"ExponentTooLarge", R"({"data":[[1E10]],"tileset":"a"})", "row 1, column 1: 1E10 is not a 32-bit integer"},
        RefusedCase{"LargestTimesTen", R"({"data":[[2147483647e1]],"tileset":"a"})",
                    "row 1, column 1: 2147483647e1 is not a 32-bit integer"},
        RefusedCase{"NegativeExponentLeavesAFraction", R"({"data":[[12345678901e-1]],"tileset":"a"})",
                    "row 1, column 1: 12345678901e-1 is not a 32-bit integer"},
        RefusedCase{"SmallFraction", R"({"data":[[-0.5e-3]],"tileset":"a"})", "row 1, column 1: -0.5e-3 is not a 32-bit integer"},
        // The input that overflowed a signed int in the exponent arithmetic of the old reader.
        RefusedCase{"TinyNumberWithAnExponentNearTheIntLimit", R"({"data":[[0.0000000001e-2147483639]],"tileset":"a"})",
                    "row 1, column 1: 0.0000000001e-2147483639 is not a 32-bit integer"},
        RefusedCase{"ExponentBeyondSixtyFourBits", R"({"data":[[1e99999999999999999999]],"tileset":"a"})",
                    "row 1, column 1: 1e99999999999999999999 is not a 32-bit integer"},
        RefusedCase{"LongNumberCut", R"({"data":[[)" + std::string(100, '7') + R"(]],"tileset":"a"})",
                    "row 1, column 1: " + std::string(60, '7') + "... is not a 32-bit integer"},
        RefusedCase{"String", R"({"data":[["x"]],"tileset":"a"})", "row 1, column 1: a string is not a tile id"},
        RefusedCase{"True", R"({"data":[[true]],"tileset":"a"})", "row 1, column 1: true is not a tile id"},
        RefusedCase{"Null", R"({"data":[[ null ]],"tileset":"a"})", "row 1, column 1: null is not a tile id"},
        RefusedCase{"List", R"({"data":[[1,[2]]],"tileset":"a"})", "row 1, column 2: a list is not a tile id"},
        RefusedCase{"Object", R"({"data":[[{}]],"tileset":"a"})", "row 1, column 1: an object is not a tile id"},
        // Rows and columns are counted as the file holds them, ids written otherwise included.
        RefusedCase{"AfterIdsInOtherForms", R"({"data":[[0],[1.0,2e0,-0,3.5]],"tileset":"a"})",
                    "row 2, column 4: 3.5 is not a 32-bit integer"},
        RefusedCase{"AfterSpacedIds", R"({"data":[[0],[1 , 2,1E10]],"tileset":"a"})",
                    "row 2, column 3: 1E10 is not a 32-bit integer"},
        // The first one is named.
        RefusedCase{"FirstOfTwo", R"({"data":[[1.5,true]],"tileset":"a"})", "row 1, column 1: 1.5 is not a 32-bit integer"},
        RefusedCase{"FirstOfTwoRows", R"({"data":[[1],[2,1.5],[true]],"tileset":"a"})",
                    "row 2, column 2: 1.5 is not a 32-bit integer"}),
    test_support::CaseName());

// Whether a file holds a map is decided by its shape, whatever its rows hold and
// wherever in the text the shape is settled: a value in a row that is no id fails
// only a file that holds a map otherwise.
struct ShapeCase {
    const char* name;
    std::string text;
    Kind kind;
    std::string error;  // Failed: the whole message
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << test_support::printable(c.text); }

class ShapeDecidesFirst : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeDecidesFirst, ThenTheIds) {
    const ShapeCase& c = GetParam();
    const MapReadResult result = read_map_json(c.text);
    EXPECT_EQ(result.kind, c.kind) << c.text << "\n" << result.error;
    EXPECT_EQ(result.error, c.error) << c.text;
    EXPECT_EQ(result.rows.empty(), c.kind != Kind::Map) << c.text;
    EXPECT_EQ(result.value_end, c.text.size()) << c.text;
}

const std::string kBadIdAt3 = "row 1, column 3: 1.5 is not a 32-bit integer";

// A row long enough for the block scan: ids 0..99, the third written 1.5.
std::string long_row_with_a_bad_id() {
    std::string row = "[0,1,1.5";
    for (int id = 3; id < 100; ++id) row += "," + std::to_string(id);
    return row + "]";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShapeDecidesFirst,
    testing::Values(
        // No map: the rows are not looked into.
        ShapeCase{"AnElementThatIsNoRowBeforeABadId", R"({"data":[1,[1.5]],"tileset":"a.png"})", Kind::NoMap, ""},
        ShapeCase{"AStringIdWithoutTileset", R"({"data":[["x"]]})", Kind::NoMap, ""},
        ShapeCase{"ABadIdThenANullTileset", R"({"data":[[1.5]],"tileset":null})", Kind::NoMap, ""},
        ShapeCase{"ANullTilesetThenABadId", R"({"tileset":null,"data":[[1.5]]})", Kind::NoMap, ""},
        ShapeCase{"ABadIdBetweenRowsAndElementsThatAreNone", R"({"data":[[1],7,[2.5]],"tileset":"a.png"})", Kind::NoMap,
                  ""},
        ShapeCase{"ABadIdThenAnElementThatIsNoRow", R"({"data":[[0,1,1.5],7],"tileset":"a"})", Kind::NoMap, ""},
        ShapeCase{"ABadIdInALongRowThenAnElementThatIsNoRow",
                  R"({"data":[)" + long_row_with_a_bad_id() + R"(,{"x":[1.5]}],"tileset":"a"})", Kind::NoMap, ""},
        ShapeCase{"ABadIdThenAStringHoldingABracket", R"({"data":[[1.5],"]"],"tileset":"a"})", Kind::NoMap, ""},
        ShapeCase{"ABadIdWithNoTilesetAtAll", R"({"data":[[0,1,1.5]],"x":1})", Kind::NoMap, ""},
        ShapeCase{"ABadIdInDataReplacedByANonList", R"({"data":[[1.5]],"tileset":"a","data":"x"})", Kind::NoMap, ""},
        ShapeCase{"ABadIdInDataReplacedByNoRows", R"({"data":[[1.5]],"data":[],"tileset":"a"})", Kind::NoMap, ""},
        ShapeCase{"ABadIdThenATilesetMadeNull", R"({"data":[[1.5]],"tileset":"a","tileset":null})", Kind::NoMap, ""},
        ShapeCase{"EveryKindOfNonIdInRowsOfNoMap", R"({"data":[[true,null,"x",[1],{},1e10,-1.5]]})", Kind::NoMap, ""},
        ShapeCase{"ABadIdInAMapInsideAList", R"([{"data":[[1.5]],"tileset":"a"}])", Kind::NoMap, ""},
        ShapeCase{"ABadIdInAMapOneLevelDown", R"({"x":{"data":[[1.5]],"tileset":"a"}})", Kind::NoMap, ""},
        // A map otherwise: the first bad id of its rows is refused, in whatever order the members stand.
        ShapeCase{"ABadIdInASecondRow", R"({"data":[[1],[2.5]],"tileset":"a.png"})", Kind::Failed,
                  "row 2, column 1: 2.5 is not a 32-bit integer"},
        ShapeCase{"TheTilesetBeforeABadId", R"({"tileset":"a","data":[[0,1,1.5]]})", Kind::Failed, kBadIdAt3},
        ShapeCase{"ABadIdThenANullTilesetMadeAString", R"({"data":[[0,1,1.5]],"tileset":null,"tileset":"a"})",
                  Kind::Failed, kBadIdAt3},
        ShapeCase{"ABadIdInALongRowOfAMap", R"({"data":[)" + long_row_with_a_bad_id() + R"(,[7]],"tileset":"a"})",
                  Kind::Failed, kBadIdAt3},
        ShapeCase{"ABadIdThenNonListsInAnIgnoredMember", R"({"data":[[0,1,1.5]],"x":[1,"y"],"tileset":"a"})",
                  Kind::Failed, kBadIdAt3},
        ShapeCase{"ABadIdInTheDataThatCounts", R"({"data":[[1]],"tileset":"a","data":[[0,1,1.5]]})", Kind::Failed,
                  kBadIdAt3},
        // The value that counts is the last: a bad id in a "data" replaced by rows is in no map.
        ShapeCase{"ABadIdInDataReplacedByRows", R"({"data":[[1],[2,"x"]],"data":[[1]],"tileset":"a"})", Kind::Map,
                  ""}),
    test_support::CaseName());

// A map too large for the memory it may take: a bad id in it is refused, and the
// shape still comes first.
TEST(MapJsonIds, ShapeAndBadIdsInAMapTooLarge) {
    std::string row = "[0";
    for (int id = 1; id < 200; ++id) row += "," + std::to_string(id);
    const std::string rows = row + "]," + row + "]";
    const auto read = [](const std::string& text) { return read_map_json(text, 1000); };

    const MapReadResult too_large = read(R"({"data":[)" + rows + R"(],"tileset":"a"})");
    EXPECT_EQ(too_large.error.rfind("too large: ", 0), 0u) << too_large.error;

    const MapReadResult bad_id = read(R"({"data":[)" + rows + R"(,[1.5]],"tileset":"a"})");
    EXPECT_EQ(bad_id.error, "row 3, column 1: 1.5 is not a 32-bit integer");

    const MapReadResult no_map = read(R"({"data":[)" + rows + R"(,[1.5],0],"tileset":"a"})");
    EXPECT_EQ(no_map.kind, Kind::NoMap) << no_map.error;
}

// Random rows long enough to cross many 64-byte blocks of text, with ids of every
// digit count and sign at every offset, mostly written plainly, some otherwise,
// separated by bare commas or with white space; then one value that is no id put
// somewhere in them.
class RandomRows {
public:
    // A value written in place of the id at one cell.
    struct Written {
        size_t row, column;
        std::string text;
    };

    explicit RandomRows(unsigned seed) : random_(seed) {}

    // The text of `rows` written with random spellings, `instead` written as it is.
    std::string text_of(const TileRows& rows, const Written* instead = nullptr) {
        std::string text = R"({"data":[)";
        for (size_t row = 0; row < rows.size(); ++row) {
            text += row == 0 ? "[" : ",[";
            const char* separator = pick(3) == 0 ? ",\n  " : pick(2) == 0 ? ", " : ",";
            for (size_t column = 0; column < rows[row].size(); ++column) {
                const bool as_is = instead != nullptr && instead->row == row && instead->column == column;
                text += (column == 0 ? "" : separator) + (as_is ? instead->text : spelling(rows[row][column]));
            }
            text += "]";
        }
        return text + R"(],"tileset":"a"})";
    }
    TileRows rows() {
        TileRows rows(pick(4) + 1);
        for (TileRow& row : rows) {
            row.resize(pick(300));
            for (int32_t& id : row) id = any_id();
        }
        return rows;
    }
    size_t pick(size_t below) { return std::uniform_int_distribution<size_t>(0, below - 1)(random_); }

private:
    int32_t any_id() {
        const int digits = static_cast<int>(pick(10)) + 1;
        int64_t value = digits == 1 ? static_cast<int64_t>(pick(10)) : static_cast<int64_t>(pick(9)) + 1;
        for (int digit = 1; digit < digits; ++digit) value = value * 10 + static_cast<int64_t>(pick(10));
        if (pick(8) == 0) value = -value;
        return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    }
    std::string spelling(int32_t id) {
        const std::string plain = std::to_string(id);
        switch (pick(20)) {
            case 0: return plain + ".0";
            case 1: return plain + "e0";
            case 2: return " " + plain + "\n";
            default: return plain;
        }
    }
    std::mt19937 random_;
};

// Rows as other tools write them: white space after each comma, or one id a line.
TEST(MapJsonIds, ReadsLongRowsWrittenWithWhiteSpace) {
    TileRow row;
    for (int32_t id = 0; id < 300; ++id) row.push_back(id * 7919 % 1000003);
    for (const std::string separator : {", ", ",\n    ", " ,\t", "\r\n,"}) {
        std::string text = R"({"data": [[ )";
        for (size_t column = 0; column < row.size(); ++column) text += (column ? separator : "") + std::to_string(row[column]);
        text += R"( ]], "tileset": "a"})";
        const MapReadResult result = read_map_json(text);
        ASSERT_EQ(result.kind, Kind::Map) << text << "\n" << result.error;
        EXPECT_EQ(result.rows, TileRows{row}) << test_support::printable(separator);
    }
}

struct SpacedRowFault {
    const char* name;
    std::string inside;  // put between the ids of a long row written with white space
};

using test_support::PrintTo;

class RefusesALongSpacedRowHolding : public testing::TestWithParam<SpacedRowFault> {};

TEST_P(RefusesALongSpacedRowHolding, AsNotJson) {
    std::string text = R"({"data":[[)";
    for (int column = 0; column < 40; ++column) text += std::to_string(column) + ", ";
    text += GetParam().inside;
    for (int column = 0; column < 40; ++column) text += ", " + std::to_string(column);
    text += R"(]],"tileset":"a"})";
    const MapReadResult result = read_map_json(text);
    EXPECT_EQ(result.kind, Kind::Failed);
    EXPECT_EQ(result.error.rfind("not JSON", 0), 0u) << result.error;
}

INSTANTIATE_TEST_SUITE_P(Table, RefusesALongSpacedRowHolding,
                         testing::Values(SpacedRowFault{"TwoNumbersInOneElement", "1 2"},
                                         SpacedRowFault{"AnEmptyElement", "1, ,2"},
                                         SpacedRowFault{"AControlByte", "1, \x01 2"},
                                         SpacedRowFault{"ALeadingZero", "01"},
                                         SpacedRowFault{"ALeadingZeroAfterSpace", " 007"},
                                         SpacedRowFault{"AMinusBeforeWhiteSpace", "- 5"},
                                         SpacedRowFault{"AMinusAfterDigits", "5-3"},
                                         SpacedRowFault{"TwoMinuses", "--5"},
                                         SpacedRowFault{"AMinusAlone", "-"}),
                         test_support::CaseName());

TEST(MapJsonIds, ReadsRandomRowsWrittenInEveryWay) {
    RandomRows random(11);
    for (int round = 0; round < 300; ++round) {
        const TileRows rows = random.rows();
        const std::string text = random.text_of(rows);
        const MapReadResult result = read_map_json(text);
        ASSERT_EQ(result.kind, Kind::Map) << text << "\n" << result.error;
        ASSERT_EQ(result.rows, rows) << text;
    }
}

TEST(MapJsonIds, NamesWhereARandomRowHoldsANonId) {
    RandomRows random(12);
    const std::vector<std::string> bad = {"2147483648", "1.5", "-2147483649", "12345678901", "1e10", "\"7\""};
    for (int round = 0; round < 300; ++round) {
        TileRows rows = random.rows();
        const size_t row = random.pick(rows.size());
        const size_t column = random.pick(rows[row].size() + 1);
        rows[row].insert(rows[row].begin() + static_cast<std::ptrdiff_t>(column), 0);
        const std::string& value = bad[random.pick(bad.size())];
        const RandomRows::Written non_id{row, column, value};
        const std::string text = random.text_of(rows, &non_id);
        const std::string what = value[0] == '"' ? "a string is not a tile id" : value + " is not a 32-bit integer";
        const MapReadResult result = read_map_json(text);
        EXPECT_EQ(result.error, "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) + ": " + what)
            << text;
    }
}

}  // namespace
}  // namespace editor

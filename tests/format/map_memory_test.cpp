// Reading a map within a memory limit: a map whose rows need more is refused as
// "too large" before the memory is taken, and every map that fits opens. The
// program's allocations are counted (allocation_count.h), so that a test sees what
// a read took at most.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/files/format/map_json_reader.h"
#include "format/allocation_count.h"
#include "support/named_cases.h"

namespace editor {
namespace {

using Kind = MapReadResult::Kind;
constexpr uint64_t kMB = 1 << 20;

std::string kind_of(const MapReadResult& result) {
    switch (result.kind) {
        case Kind::Map: return "Map";
        case Kind::NoMap: return "NoMap";
        case Kind::Failed: return "Failed";
    }
    return "?";
}

std::string row_text(size_t ids) {
    std::string text = "[";
    for (size_t column = 0; column < ids; ++column) text += column == 0 ? "1" : ",1";
    return text + "]";
}

// A map of `rows` rows; row 0 holds `first_width` ids, every other row `width`.
std::string map_text(size_t rows, size_t width, size_t first_width) {
    std::string text = R"({"data":[)" + row_text(first_width);
    const std::string other = "," + row_text(width);
    for (size_t row = 1; row < rows; ++row) text += other;
    return text + R"(],"tileset":"a.png"})";
}

// The most the read took at once beyond what was taken before it.
struct CountedRead {
    MapReadResult result;
    size_t peak = 0;
};
CountedRead counted_read(const std::string& text, uint64_t limit) {
    const size_t before = test_support::bytes_allocated_now();
    test_support::restart_allocation_peak();
    CountedRead read{read_map_json(text, limit), 0};
    read.peak = test_support::allocation_peak() - before;
    return read;
}

struct LimitCase {
    const char* name;
    size_t rows, width, first_width;
    uint64_t limit;
    bool opens;
};
using test_support::PrintTo;

class MapMemoryLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(MapMemoryLimit, OpensWhatFitsAndRefusesTheRestWithinTheLimit) {
    const LimitCase& c = GetParam();
    const CountedRead read = counted_read(map_text(c.rows, c.width, c.first_width), c.limit);
    if (c.opens) {
        ASSERT_EQ(kind_of(read.result), "Map") << read.result.error;
        EXPECT_EQ(read.result.rows.size(), c.rows);
    } else {
        EXPECT_EQ(kind_of(read.result), "Failed");
        EXPECT_EQ(read.result.error.rfind("too large: the map needs about ", 0), 0u) << read.result.error;
        EXPECT_TRUE(read.result.rows.empty());
    }
    EXPECT_LE(read.peak, c.limit + 64 * 1024);  // the rows, their list and the buffer, and a few small strings
}

INSTANTIATE_TEST_SUITE_P(
    Maps, MapMemoryLimit,
    testing::Values(
        // 1000 x 1000 ids are 4,000,000 bytes; the rows' blocks, their list and the row buffer add 1 %.
        LimitCase{"square map with 2 percent to spare", 1000, 1000, 1000, 4'080'000, true},
        LimitCase{"square map whose ids pass the limit", 1000, 1000, 1000, 3'900'000, false},
        // The shape that blew up: each row of one id costs a heap block and a place in the list.
        LimitCase{"half a million rows of one id", 500'000, 1, 1, 16 * kMB, false},
        LimitCase{"half a million rows of one id with room", 500'000, 1, 1, 40 * kMB, true},
        // 8 MB of ids, gathered in a buffer that doubles up to 4 MB, then moves to one block of the row's length.
        LimitCase{"one row of two million ids", 1, 2'000'000, 2'000'000, 10 * kMB, false},
        LimitCase{"one row of two million ids with room", 1, 2'000'000, 2'000'000, 12 * kMB, true},
        // Every row counts as long as row 0: the tools may fill the whole rectangle.
        LimitCase{"short rows under a long row 0", 1000, 0, 100'000, 64 * kMB, false},
        LimitCase{"short rows under a long row 0 with room", 1000, 0, 100'000, 420 * kMB, true}),
    test_support::CaseName());

struct NeedCase {
    const char* name;
    size_t rows, width, first_width;
    const char* reason;
};

class TooLargeMap : public testing::TestWithParam<NeedCase> {};

// Past the limit the rest of the rows are counted, not kept: the reason names
// what the whole map needs, in MB of 2^20 bytes.
TEST_P(TooLargeMap, NamesWhatTheWholeMapNeeds) {
    const NeedCase& c = GetParam();
    const CountedRead read = counted_read(map_text(c.rows, c.width, c.first_width), 4 * kMB);
    EXPECT_EQ(read.result.error, c.reason);
    EXPECT_LE(read.peak, 4 * kMB + 64 * 1024);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, TooLargeMap,
    testing::Values(NeedCase{"2000 x 2000 ids", 2000, 2000, 2000,
                             "too large: the map needs about 16 MB of memory; 4 MB can be spared for it"},
                    NeedCase{"1000 short rows under a row 0 of 100000 ids", 1000, 0, 100'000,
                             "too large: the map needs about 382 MB of memory; 4 MB can be spared for it"},
                    NeedCase{"one row of 3 million ids", 1, 3'000'000, 3'000'000,
                             "too large: the map needs about 12 MB of memory; 4 MB can be spared for it"}),
    test_support::CaseName());

// A row past a million ids is counted once its buffer is that full, and gets one
// block of its length, handed over as the row: no doubling buffer beside a copy.
TEST(MapMemoryLimit, ALongRowStandsInMemoryOnce) {
    const std::string text = map_text(2, 4'000'000, 4'000'000);
    const CountedRead read = counted_read(text, UINT64_MAX);
    ASSERT_EQ(kind_of(read.result), "Map") << read.result.error;
    for (const TileRow& row : read.result.rows) {
        EXPECT_EQ(row.size(), 4'000'000u);
        EXPECT_LE(row.capacity(), 4'000'000u + 64);
    }
    // Two rows of 16 MB, and the 4 MB buffer the second row outgrew.
    EXPECT_LE(read.peak, 2 * 16'000'000 + 4 * kMB + 64 * 1024);
}

TEST(MapMemoryLimit, ALaterDataMemberIsCountedAfresh) {
    // One copy of the row takes 2.4 MB, and its buffer 4 MB at most.
    const std::string row = row_text(600'000);
    EXPECT_EQ(kind_of(read_map_json(R"({"data":[)" + row + R"(],"data":[)" + row + R"(],"tileset":"a"})", 8 * kMB)),
              "Map");
    const MapReadResult small_after_large =
        read_map_json(R"({"data":[)" + row_text(3'000'000) + R"(],"data":[[7]],"tileset":"a"})", 8 * kMB);
    ASSERT_EQ(kind_of(small_after_large), "Map") << small_after_large.error;
    EXPECT_EQ(small_after_large.rows, TileRows{{7}});
}

TEST(MapMemoryLimit, BrokenJsonAfterATooLargeMapIsWhatTheFileIs) {
    std::string text = map_text(1000, 1000, 1000);
    text.pop_back();  // the closing brace
    const MapReadResult result = read_map_json(text, kMB);
    EXPECT_EQ(kind_of(result), "Failed");
    EXPECT_EQ(result.error.rfind("not JSON: ", 0), 0u) << result.error;
}

}  // namespace
}  // namespace editor

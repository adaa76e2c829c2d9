// Opening a file without the memory for it refuses the file and leaves the editor
// running: a map is Failed with the reason, a picture is no picture.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "engine/files/file_bytes.h"
#include "files/allocation_limit.h"
#include "files/file_utils_fixture.h"
#include "support/named_cases.h"

namespace editor {
namespace {

using test_support::PrintTo;
using test_support::write_file;
using Kind = MapReadResult::Kind;

// One row of 300 000 ids: about 600 kB of text, 1.2 MB of ids.
std::string long_row_map() {
    std::string text = R"({"data":[[1)";
    for (int i = 1; i < 300000; ++i) text += ",1";
    return text + R"(]],"tileset":"a.png"})";
}

struct ShortOfMemory {
    const char* name;
    size_t largest_block;  // larger allocations fail
    std::string error;
};

class MapWithoutMemory : public test_support::FileUtilsTest, public testing::WithParamInterface<ShortOfMemory> {};

TEST_P(MapWithoutMemory, IsRefusedAndItsPathNotRemembered) {
    write_file(folder / "big.json", long_row_map());
    dialogs.open_answers = {std::vector<std::string>{folder / "big.json"}};
    MapLoad load;
    {
        test_support::LargeAllocationsFail no_memory(GetParam().largest_block);
        load = FileUtils::load_json(dialogs);
    }
    EXPECT_FALSE(load.cancelled);
    EXPECT_EQ(load.read.kind, Kind::Failed);
    EXPECT_EQ(load.read.error, GetParam().error);
    EXPECT_TRUE(load.read.rows.empty());
    EXPECT_FALSE(FileUtils::json_path.has_value());

    // With the memory back, the same file opens.
    dialogs.open_answers = {std::vector<std::string>{folder / "big.json"}};
    load = FileUtils::load_json(dialogs);
    ASSERT_EQ(load.read.kind, Kind::Map) << load.read.error;
    EXPECT_EQ(load.read.rows.at(0).size(), 300000u);
}

INSTANTIATE_TEST_SUITE_P(Table, MapWithoutMemory,
                         testing::Values(ShortOfMemory{"no room for the text", 100 * 1000, "not enough memory to read it"},
                                         ShortOfMemory{"no room for the rows", 1000 * 1000,
                                                       "not enough memory for the map"}),
                         test_support::CaseName());

TEST_F(MapWithoutMemory, PictureWithoutRoomForItsBytesIsNoPicture) {
    // A small picture with 100 kB after its end, which decoding ignores.
    std::filesystem::copy_file(std::string(TALVEN_SOURCE_DIR) + "/tests/data/pictures/rgba8.png", folder / "tiles.png");
    const int fd = ::open((folder / "tiles.png").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, std::string(100 * 1000, 'x').data(), 100 * 1000), 100 * 1000);
    ::close(fd);

    dialogs.open_answers = {std::vector<std::string>{folder / "tiles.png"}};
    {
        test_support::LargeAllocationsFail no_memory(50 * 1000);
        EXPECT_FALSE(FileUtils::load_image(dialogs).has_value());
    }
    dialogs.open_answers = {std::vector<std::string>{folder / "tiles.png"}};
    EXPECT_TRUE(FileUtils::load_image(dialogs).has_value());
}

// The memory that can be spared is told, not taken from the machine, so the
// refusal is the same everywhere.
TEST(FileBytesMemory, AFileLargerThanTheMemoryToSpareIsNotRead) {
    const test_support::ScratchFolder folder;
    const std::string path = folder / "sparse.json";
    write_file(path, "");
    ASSERT_EQ(::truncate(path.c_str(), off_t{3} << 20), 0);  // 3 MiB, sparse

    std::string why;
    EXPECT_FALSE(engine::read_file_bytes(path, 1ull << 30, why, 2ull << 20).has_value());
    EXPECT_EQ(why, "too large to read: it needs about 4 MB of memory; 2 MB can be spared for it");
    why.clear();
    const std::optional<std::string> bytes = engine::read_file_bytes(path, 1ull << 30, why, 4ull << 20);
    ASSERT_TRUE(bytes.has_value()) << why;
    EXPECT_EQ(bytes->size(), size_t{3} << 20);
}

}  // namespace
}  // namespace editor

// Loading maps: the chosen path is remembered when the file holds a map, and no
// file can make the editor stop.
#include <functional>

#include "files/file_utils_fixture.h"
#include "format/printable.h"
#include "support/child_process.h"
#include "support/named_cases.h"

namespace editor {
namespace {

using test_support::PrintTo;

using test_support::write_file;
using Kind = MapReadResult::Kind;

class FileUtilsLoad : public test_support::FileUtilsTest {};

// The second chosen path is ignored; only the first is read and remembered.
TEST_F(FileUtilsLoad, ReadsTheMapAndRemembersItsPath) {
    write_file(folder / "map.json", R"({"data":[[0,5,0],[12,0,1]],"tileset":"grass.png"})");
    dialogs.open_answers = {std::vector<std::string>{folder / "map.json", folder / "ignored.json"}};
    const MapLoad load = FileUtils::load_json(dialogs);
    EXPECT_FALSE(load.cancelled);
    ASSERT_EQ(load.read.kind, Kind::Map) << load.read.error;
    EXPECT_EQ(load.path, folder / "map.json");
    EXPECT_EQ(load.read.rows, (Map{{0, 5, 0}, {12, 0, 1}}));
    EXPECT_EQ(load.read.tileset, "grass.png");
    // The path is remembered only because the file held a map.
    EXPECT_EQ(FileUtils::json_path, folder / "map.json");
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_FALSE(dialogs.calls[0].is_save);
    EXPECT_EQ(dialogs.calls[0].title, test_support::kOpenTitle);
    EXPECT_EQ(dialogs.calls[0].message, test_support::kOpenMessage);
    // The address check shows that load_json passes the object json_filter() returns.
    EXPECT_EQ(dialogs.calls[0].filter, &FileUtils::json_filter());
}

// A cancelled dialog and an empty list both count as cancelled, and neither touches the remembered
// path.
TEST_F(FileUtilsLoad, CancellingKeepsThePath) {
    FileUtils::json_path = "kept.json";
    dialogs.open_answers = {std::nullopt, std::vector<std::string>{}};
    EXPECT_TRUE(FileUtils::load_json(dialogs).cancelled);
    EXPECT_TRUE(FileUtils::load_json(dialogs).cancelled);
    EXPECT_EQ(FileUtils::json_path, "kept.json");
}

// Makes the file the dialog answers with, in the test's folder, and gives its path.
using MakeChosen = std::function<std::string(const test_support::ScratchFolder&)>;

// The content is captured by value because the returned function runs later, when the test calls
// it with its folder.
MakeChosen holding(const std::string& content) {
    return [content](const test_support::ScratchFolder& f) {
        write_file(f / "chosen.json", content);
        return f / "chosen.json";
    };
}

// name labels the case; kind and error are what the read must report, and error stays empty for
// NoMap.
struct ChosenFile {
    const char* name;
    MakeChosen make;
    Kind kind;
    std::string error;
};

class FileUtilsLoadKinds : public test_support::FileUtilsTest, public testing::WithParamInterface<ChosenFile> {};

// A file chosen by mistake never becomes the plain save's destination.
TEST_P(FileUtilsLoadKinds, KeepTheRememberedPath) {
    const ChosenFile& c = GetParam();
    const std::string path = c.make(folder);
    FileUtils::json_path = folder / "kept.json";
    dialogs.open_answers = {std::vector<std::string>{path}};

    const MapLoad load = FileUtils::load_json(dialogs);
    EXPECT_FALSE(load.cancelled);
    // NoMap marks valid JSON without the map's shape, and Failed marks files that cannot be read,
    // are not JSON, or hold a value out of range.
    EXPECT_EQ(load.read.kind, c.kind);
    EXPECT_EQ(load.read.error, c.error);
    EXPECT_EQ(load.path, path);
    EXPECT_TRUE(load.read.rows.empty());
    EXPECT_EQ(FileUtils::json_path, folder / "kept.json");
}

// An id of 9999999999 is above 2147483647, yet without a tileset the file is only NoMap; with one
// it fails at row 1, column 1, so the shape is judged before the ids.
INSTANTIATE_TEST_SUITE_P(
    Table, FileUtilsLoadKinds,
    testing::Values(
        ChosenFile{"a list", holding("[[1]]"), Kind::NoMap, ""}, ChosenFile{"null", holding("null"), Kind::NoMap, ""},
        ChosenFile{"no rows", holding(R"({"data":[],"tileset":"a.png"})"), Kind::NoMap, ""},
        ChosenFile{"a row that is no list", holding(R"({"data":[1],"tileset":"a.png"})"), Kind::NoMap, ""},
        ChosenFile{"data not a list", holding(R"({"data":"x","tileset":"a.png"})"), Kind::NoMap, ""},
        ChosenFile{"no tileset", holding(R"({"data":[[1]]})"), Kind::NoMap, ""},
        ChosenFile{"an id too large and no tileset", holding(R"({"data":[[9999999999]]})"), Kind::NoMap, ""},
        ChosenFile{"an empty file", holding(""), Kind::Failed, "not JSON: The document is empty at offset 0"},
        ChosenFile{"garbage", holding("garbage"), Kind::Failed, "not JSON: Invalid value at offset 0"},
        ChosenFile{"an id too large", holding(R"({"data":[[9999999999]],"tileset":"a"})"), Kind::Failed,
                   "row 1, column 1: 9999999999 is not a 32-bit integer"},
        ChosenFile{"a missing file", [](const test_support::ScratchFolder& f) { return f / "chosen.json"; },
                   Kind::Failed, "cannot open: No such file or directory"},
        ChosenFile{"a folder",
                   [](const test_support::ScratchFolder& f) {
                       ::mkdir((f / "chosen.json").c_str(), 0777);
                       // chosen.json is made a folder, so opening the path finds no file.
                       return f / "chosen.json";
                   },
                   Kind::Failed, "is a folder, not a file"},
        ChosenFile{"a pipe",
                   [](const test_support::ScratchFolder& f) {
                       ::mkfifo((f / "chosen.json").c_str(), 0666);
                       // chosen.json becomes a FIFO; a plain blocking open for reading would wait
                       // for a writer that never comes.
                       return f / "chosen.json";
                   },
                   Kind::Failed, "not a regular file"},
        ChosenFile{"over 1 GiB",
                   [](const test_support::ScratchFolder& f) {
                       // The file is first created empty, then truncated to 1073741825 bytes, one
                       // past 1 GiB, with no data blocks written.
                       write_file(f / "chosen.json", "");
                       ::truncate((f / "chosen.json").c_str(), (off_t{1} << 30) + 1);  // sparse
                       return f / "chosen.json";
                   },
                   Kind::Failed, "larger than 1 GiB"},
        // A file under /proc tells no size: more bytes come than its size said.
        ChosenFile{"a file longer than its size",
                   [](const test_support::ScratchFolder&) { return std::string("/proc/self/status"); }, Kind::Failed,
                   "changed while being read"}),
    test_support::CaseName());

TEST_F(FileUtilsLoad, ASavedMapLoadsBackWithTheSameBytes) {
    // -2147483647 - 1 spells the lowest int, because the literal 2147483648 does not fit in an
    // int; the empty middle row must also survive.
    const Map map = {{1, -2, 2147483647}, {}, {-2147483647 - 1}};
    // The tileset name holds a backslash, quotes, a newline, a control byte and a byte that is not
    // valid UTF-8, all of which must come back unchanged.
    const std::string name = std::string("we\\ird \"name\"\n\x01\xff\xc3\xa9.png");
    dialogs.save_answers = {folder / "map.json"};
    ASSERT_EQ(FileUtils::save_json(dialogs, name, map).saved.kind, engine::SafeSaveResult::Kind::Saved);
    dialogs.open_answers = {std::vector<std::string>{folder / "map.json"}};
    const MapLoad load = FileUtils::load_json(dialogs);
    ASSERT_EQ(load.read.kind, Kind::Map) << load.read.error;
    EXPECT_EQ(load.read.rows, map);
    // printable() shows the tileset's bytes in readable form when they differ.
    EXPECT_EQ(load.read.tileset, name) << test_support::printable(load.read.tileset);
}

// Runs as an unprivileged user even when the tests run as root.
TEST_F(FileUtilsLoad, FileWithoutReadPermissionFailsAndIsNotRemembered) {
    // Mode 0200 lets the owner write but not read; root would read the file anyway, hence the
    // child.
    write_file(folder / "secret.json", R"({"data":[[1]],"tileset":"a"})", 0200);
    const std::string failure = test_support::run_in_child(
        [&]() -> std::string {
            dialogs.open_answers = {std::vector<std::string>{folder / "secret.json"}};
            const MapLoad load = FileUtils::load_json(dialogs);
            if (load.read.kind != Kind::Failed) return "expected Failed";
            if (load.read.error != "cannot open: Permission denied") return "reason: " + load.read.error;
            // The fixture cleared the path, so any value here would come from this failed load.
            if (FileUtils::json_path.has_value()) return "json_path was set";
            return "";
        },
        true);
    EXPECT_EQ(failure, "");
}

}  // namespace
}  // namespace editor

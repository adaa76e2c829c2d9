// Saving maps: when the destination dialog shows, what is remembered, and what
// a failure leaves behind.
#include <cerrno>

#include "files/file_utils_fixture.h"
#include "support/child_process.h"

namespace editor {
namespace {

using test_support::read_file;
using test_support::write_file;
using Kind = engine::SafeSaveResult::Kind;

// kMapText is the exact text saved for kMap with grass.png: compact JSON, data before tileset, and
// no trailing newline.
const Map kMap = {{0, 5, 0}, {12, 0, 1}};
const std::string kMapText = R"({"data":[[0,5,0],[12,0,1]],"tileset":"grass.png"})";
// kOldText stands in for an earlier save, so the failure tests can check that it is left intact.
const std::string kOldText = R"({"data":[[7]],"tileset":"old.png"})";

class FileUtilsSave : public test_support::FileUtilsTest {};

TEST_F(FileUtilsSave, FirstPlainSaveAsksLaterOnesDoNotSaveAsAlwaysAsks) {
    dialogs.save_answers = {folder / "first.json", folder / "second.json"};

    const SaveOutcome first = FileUtils::save_json(dialogs, "grass.png", kMap);
    EXPECT_FALSE(first.cancelled);
    EXPECT_EQ(first.saved.kind, Kind::Saved) << first.saved.error;
    EXPECT_EQ(read_file(folder / "first.json"), kMapText);
    EXPECT_EQ(FileUtils::json_path, folder / "first.json");
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_TRUE(dialogs.calls[0].is_save);
    // A save dialog has no title, shows the message, starts three folders up and has no filter.
    EXPECT_EQ(dialogs.calls[0].title, "");
    EXPECT_EQ(dialogs.calls[0].message, "Select a destination");
    EXPECT_EQ(dialogs.calls[0].initial_folder, "../../../");
    EXPECT_EQ(dialogs.calls[0].filter, nullptr);

    EXPECT_EQ(FileUtils::save_json(dialogs, "other.png", {{3}}).saved.kind, Kind::Saved);
    EXPECT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(read_file(folder / "first.json"), R"({"data":[[3]],"tileset":"other.png"})");

    EXPECT_EQ(FileUtils::save_json(dialogs, "grass.png", kMap, true).saved.kind, Kind::Saved);
    ASSERT_EQ(dialogs.calls.size(), 2u);
    EXPECT_EQ(dialogs.calls[1].initial_folder, "../../../");
    EXPECT_EQ(FileUtils::json_path, folder / "second.json");
    EXPECT_EQ(read_file(folder / "second.json"), kMapText);
}

// No save answers are queued, so FakeDialogs answers "cancelled" to both the plain save and the
// save-as.
TEST_F(FileUtilsSave, CancellingWritesNothingAndKeepsThePath) {
    EXPECT_TRUE(FileUtils::save_json(dialogs, "grass.png", kMap).cancelled);
    EXPECT_FALSE(FileUtils::json_path.has_value());

    FileUtils::json_path = folder / "kept.json";
    EXPECT_TRUE(FileUtils::save_json(dialogs, "grass.png", kMap, true).cancelled);
    EXPECT_EQ(FileUtils::json_path, folder / "kept.json");
    // The plain save asked only because no path was remembered yet.
    EXPECT_EQ(dialogs.calls.size(), 2u);
    EXPECT_TRUE(folder.entries().empty());
}

// The callback changes the map while the dialog is open, but the file still holds the earlier map,
// so the text is taken from the map before the dialog returns.
TEST_F(FileUtilsSave, TheTextIsTheMapAsItStoodWhenTheSaveBegan) {
    Map map = kMap;
    dialogs.save_answers = {folder / "map.json"};
    dialogs.while_save_dialog_open = [&map] { map[0][0] = 99; };
    ASSERT_EQ(FileUtils::save_json(dialogs, "grass.png", map).saved.kind, Kind::Saved);
    EXPECT_EQ(read_file(folder / "map.json"), kMapText);
}

// The folder does not exist, so the file cannot be created: the error names the folder, nothing is
// printed, and save-as keeps the earlier path.
TEST_F(FileUtilsSave, DestinationThatCannotBeOpenedKeepsThePathAndPrintsNothing) {
    FileUtils::json_path = folder / "kept.json";
    dialogs.save_answers = {folder / "missing/map.json"};
    testing::internal::CaptureStdout();
    const SaveOutcome outcome = FileUtils::save_json(dialogs, "grass.png", kMap, true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(outcome.saved.kind, Kind::CannotOpen);
    EXPECT_EQ(outcome.path, folder / "missing/map.json");
    EXPECT_EQ(outcome.saved.error, "cannot create a file in the folder " + folder / "missing: No such file or directory");
    EXPECT_EQ(FileUtils::json_path, folder / "kept.json");
    // A failure to create the file leaves nothing in the folder.
    EXPECT_TRUE(folder.entries().empty());
}

// One flag picks which call fails: false makes write fail at once, while true lets write through
// and makes sync fail; EIO prints as "Input/output error".
class FailingCalls : public engine::FileWriteCalls {
public:
    explicit FailingCalls(bool fail_sync) : fail_sync_(fail_sync) {}
    ssize_t write(int fd, const char* data, size_t size) const override {
        if (fail_sync_) return FileWriteCalls::write(fd, data, size);
        errno = EIO;
        return -1;
    }
    int sync(int fd) const override {
        if (!fail_sync_) return FileWriteCalls::sync(fd);
        errno = EIO;
        return -1;
    }

private:
    bool fail_sync_;
};

// Once the destination was opened, a failed write or flush prints one trace line, leaves the old
// text and no other file behind, yet still remembers the destination, unlike the CannotOpen cases.
TEST_F(FileUtilsSave, FailedWriteOrFlushTracesKeepsTheOldFileAndRemembersThePath) {
    const struct {
        bool fail_sync;
        std::string reason;
    } cases[] = {{false, "write failed: Input/output error"}, {true, "flush failed: Input/output error"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // The loop runs twice, and the first case leaves a remembered path that would make the
        // second skip the dialog.
        FileUtils::json_path.reset();
        write_file(folder / "map.json", kOldText);
        dialogs.save_answers = {folder / "map.json"};
        const FailingCalls calls(c.fail_sync);
        testing::internal::CaptureStdout();
        // false asks for a plain save, and calls replaces the real write and sync.
        const SaveOutcome outcome = FileUtils::save_json(dialogs, "grass.png", kMap, false, calls);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "FileUtils:55: saveText," + c.reason + ",true\n");
        EXPECT_EQ(outcome.saved.kind, Kind::WriteFailed);
        EXPECT_EQ(outcome.saved.error, c.reason);
        EXPECT_EQ(read_file(folder / "map.json"), kOldText);
        EXPECT_EQ(folder.entries(), std::set<std::string>{"map.json"});
        EXPECT_EQ(FileUtils::json_path, folder / "map.json");
    }
}

// Runs as an unprivileged user even when the tests run as root.
TEST_F(FileUtilsSave, FolderWithoutWritePermissionFailsAndKeepsThePath) {
    // mkdir's mode is reduced by the umask, so chmod then sets exactly 0555, which lacks any write
    // bit.
    ASSERT_EQ(::mkdir((folder / "locked").c_str(), 0555), 0);
    ::chmod((folder / "locked").c_str(), 0555);
    const std::string failure = test_support::run_in_child(
        [&]() -> std::string {
            dialogs.save_answers = {folder / "locked/map.json"};
            const SaveOutcome outcome = FileUtils::save_json(dialogs, "grass.png", kMap);
            if (outcome.saved.kind != Kind::CannotOpen) return "expected CannotOpen";
            const std::string reason = "cannot create a file in the folder " + folder / "locked: Permission denied";
            if (outcome.saved.error != reason) return "reason: " + outcome.saved.error;
            if (FileUtils::json_path.has_value()) return "json_path was set";
            return "";
        },
        true);
    EXPECT_EQ(failure, "");
    // Nothing was left inside the locked folder.
    EXPECT_TRUE(folder.entries("locked").empty());
}

}  // namespace
}  // namespace editor

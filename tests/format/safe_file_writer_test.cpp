// Saving never damages the file it replaces: failures leave the old bytes and
// no temporary file behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include "editor/files/format/safe_file_writer.h"
#include "format/child_process.h"
#include "format/scratch_folder.h"

namespace editor {
namespace {

using test_support::read_file;
using test_support::ScratchFolder;
using test_support::write_file;
using Kind = SafeSaveResult::Kind;

// The two texts differ in content and length (34 and 49 bytes), so a test can tell which one is on
// disk.
const std::string kOldText = R"({"data":[[1]],"tileset":"old.png"})";
const std::string kNewText = R"({"data":[[0,5,0],[12,0,1]],"tileset":"grass.png"})";

// Writes only `accepted` bytes, then fails with `error_number`.
class WriteFailsAfter : public FileWriteCalls {
public:
    // `left_` is the remaining byte budget; it is mutable because write is a const override.
    WriteFailsAfter(size_t accepted, int error_number) : left_(accepted), error_number_(error_number) {}
    // Each call passes at most the remaining budget to the base write, so a larger request becomes
    // a short write. Once the budget is spent, the call sets errno and returns -1 without writing.
    // With a budget of 20 and a single 49-byte request, 20 bytes are written, and the next call
    // fails with ENOSPC.
    ssize_t write(int fd, const char* data, size_t size) const override {
        if (left_ == 0) {
            errno = error_number_;
            return -1;
        }
        const size_t now = std::min(size, left_);
        left_ -= now;
        return FileWriteCalls::write(fd, data, now);
    }

private:
    mutable size_t left_;
    int error_number_;
};

// Writes succeed, but every sync fails with EIO, so the save fails only at the flush step.
class SyncFails : public FileWriteCalls {
public:
    int sync(int) const override {
        errno = EIO;
        return -1;
    }
};

// Accepts three bytes per call and is interrupted every other call.
class ShortAndInterruptedWrites : public FileWriteCalls {
public:
    // Odd-numbered calls write at most 3 bytes, and even-numbered calls fail with EINTR. The 49
    // bytes of kNewText take 17 writing calls (16 of 3 bytes and 1 of 1 byte) with 16
    // interruptions between them, so the saver must retry both short and interrupted writes.
    ssize_t write(int fd, const char* data, size_t size) const override {
        if (++calls_ % 2 == 0) {
            errno = EINTR;
            return -1;
        }
        return FileWriteCalls::write(fd, data, std::min<size_t>(size, 3));
    }

private:
    mutable int calls_ = 0;
};

TEST(SafeFileWriter, CreatesANewFileWithExactlyTheText) {
    ScratchFolder folder;
    const SafeSaveResult result = save_file_safely(folder / "map.json", kNewText);
    EXPECT_EQ(result.kind, Kind::Saved) << result.error;
    EXPECT_EQ(read_file(folder / "map.json"), kNewText);
    // Exactly one entry means no temporary file was left beside the saved file.
    EXPECT_EQ(folder.entries(), std::set<std::string>{"map.json"});
}

TEST(SafeFileWriter, ReplacesAnOldFileAndKeepsItsPermissions) {
    ScratchFolder folder;
    // The old file is 68 bytes, longer than the new text, so a save that wrote over it in place
    // without truncating would leave a stale tail that read_file would show.
    write_file(folder / "map.json", kOldText + kOldText, 0640);
    ASSERT_EQ(save_file_safely(folder / "map.json", kNewText).kind, Kind::Saved);
    EXPECT_EQ(read_file(folder / "map.json"), kNewText);
    struct stat info {};
    ASSERT_EQ(::stat((folder / "map.json").c_str(), &info), 0);
    // Masking with 07777 drops the file-type bits, leaving only the permission bits to compare.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"map.json"});
}

TEST(SafeFileWriter, WritesThroughShortAndInterruptedWrites) {
    ScratchFolder folder;
    ShortAndInterruptedWrites calls;
    ASSERT_EQ(save_file_safely(folder / "map.json", kNewText, calls).kind, Kind::Saved);
    EXPECT_EQ(read_file(folder / "map.json"), kNewText);
}

// The save must land in real.json while link.json stays a symbolic link, so the saver follows the
// link instead of replacing the link itself with a file.
TEST(SafeFileWriter, SavesIntoTheTargetOfASymbolicLink) {
    ScratchFolder folder;
    write_file(folder / "real.json", kOldText);
    ASSERT_EQ(::symlink("real.json", (folder / "link.json").c_str()), 0);
    ASSERT_EQ(save_file_safely(folder / "link.json", kNewText).kind, Kind::Saved);
    EXPECT_EQ(read_file(folder / "real.json"), kNewText);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.json"));
}

// `make` builds a fresh FileWriteCalls for each run, because the write budget is mutable state
// that one run would use up.
struct FailingCalls {
    const char* what;
    std::function<std::unique_ptr<FileWriteCalls>()> make;
    std::string error;
};

void PrintTo(const FailingCalls& c, std::ostream* out) { *out << c.what; }

class SafeFileWriterFailures : public testing::TestWithParam<FailingCalls> {};

TEST_P(SafeFileWriterFailures, KeepTheOldFileWholeAndRemoveTheTemporaryFile) {
    ScratchFolder folder;
    write_file(folder / "map.json", kOldText);
    const std::unique_ptr<FileWriteCalls> calls = GetParam().make();
    const SafeSaveResult result = save_file_safely(folder / "map.json", kNewText, *calls);
    EXPECT_EQ(result.kind, Kind::WriteFailed);
    // Each expected reason is a fixed prefix followed by the system's text for the errno that was
    // set.
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_EQ(read_file(folder / "map.json"), kOldText);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"map.json"});
}

INSTANTIATE_TEST_SUITE_P(
    Table, SafeFileWriterFailures,
    testing::Values(
        FailingCalls{"disk full at once", [] { return std::make_unique<WriteFailsAfter>(0, ENOSPC); },
                     "write failed: No space left on device"},
        FailingCalls{"disk full half way", [] { return std::make_unique<WriteFailsAfter>(20, ENOSPC); },
                     "write failed: No space left on device"},
        FailingCalls{"input/output error", [] { return std::make_unique<WriteFailsAfter>(48, EIO); },
                     "write failed: Input/output error"},
        FailingCalls{"flush fails", [] { return std::make_unique<SyncFails>(); }, "flush failed: Input/output error"}));

// The destination is computed from the folder, because each ScratchFolder has its own path.
struct UnopenableCase {
    const char* what;
    std::function<std::string(const ScratchFolder&)> destination;
    std::string error;
};

void PrintTo(const UnopenableCase& c, std::ostream* out) { *out << c.what; }

class SafeFileWriterCannotOpen : public testing::TestWithParam<UnopenableCase> {};

TEST_P(SafeFileWriterCannotOpen, WritesNothing) {
    ScratchFolder folder;
    // The subfolder and the named pipe exist before the snapshot, so the checks below see only
    // what the save added.
    ASSERT_EQ(::mkdir((folder / "sub").c_str(), 0777), 0);
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0666), 0);
    const auto before = folder.entries();
    const SafeSaveResult result = save_file_safely(GetParam().destination(folder), kNewText);
    EXPECT_EQ(result.kind, Kind::CannotOpen) << GetParam().what;
    EXPECT_EQ(result.error, GetParam().error) << GetParam().what;
    EXPECT_EQ(folder.entries(), before);
    EXPECT_TRUE(folder.entries("sub").empty());
}

// A path through the pipe fails with ENOTDIR. The pipe itself is refused with the saver's own "not
// a regular file" reason rather than an errno text. An empty path gives ENOENT.
INSTANTIATE_TEST_SUITE_P(
    Table, SafeFileWriterCannotOpen,
    testing::Values(
        UnopenableCase{"missing folder", [](const ScratchFolder& f) { return f / "missing/map.json"; },
                       "cannot open for writing: No such file or directory"},
        UnopenableCase{"a folder", [](const ScratchFolder& f) { return f / "sub"; },
                       "cannot open for writing: Is a directory"},
        UnopenableCase{"a folder named with a slash", [](const ScratchFolder& f) { return f / "sub/"; },
                       "cannot open for writing: Is a directory"},
        UnopenableCase{"a path through a file", [](const ScratchFolder& f) { return f / "pipe/map.json"; },
                       "cannot open for writing: Not a directory"},
        UnopenableCase{"not a regular file", [](const ScratchFolder& f) { return f / "pipe"; },
                       "cannot open for writing: not a regular file"},
        UnopenableCase{"no name at all", [](const ScratchFolder&) { return std::string(); },
                       "cannot open for writing: No such file or directory"}));

// Permissions only hold for an unprivileged user, so these run as one.
TEST(SafeFileWriterPermissions, FolderWithoutWritePermissionCannotBeOpened) {
    ScratchFolder folder;
    // The chmod that follows sets 0555 exactly, whatever the umask removed at mkdir.
    ASSERT_EQ(::mkdir((folder / "locked").c_str(), 0555), 0);
    ::chmod((folder / "locked").c_str(), 0555);
    const std::string failure = test_support::run_in_child(
        [&]() -> std::string {
            // The child reports its result as a string: empty on success, otherwise the reason the
            // parent's EXPECT shows.
            const SafeSaveResult result = save_file_safely(folder / "locked/map.json", kNewText);
            if (result.kind != Kind::CannotOpen) return "expected CannotOpen, got: " + result.error;
            if (result.error != "cannot open for writing: Permission denied") return "wrong reason: " + result.error;
            return "";
        },
        true);
    EXPECT_EQ(failure, "");
    // Nothing, temporary file included, may appear in the locked folder.
    EXPECT_TRUE(folder.entries("locked").empty());
}

TEST(SafeFileWriterPermissions, ReadOnlyFileIsNotReplaced) {
    ScratchFolder folder;
    // The folder itself stays writable, so only the file's own 0444 permission can make the saver
    // refuse.
    write_file(folder / "map.json", kOldText, 0444);
    const std::string failure = test_support::run_in_child(
        [&]() -> std::string {
            const SafeSaveResult result = save_file_safely(folder / "map.json", kNewText);
            if (result.kind != Kind::CannotOpen) return "expected CannotOpen, got: " + result.error;
            if (result.error != "cannot open for writing: Permission denied") return "wrong reason: " + result.error;
            return "";
        },
        true);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(read_file(folder / "map.json"), kOldText);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"map.json"});
}

// A real failing write, without any stand-in: the file size limit stops the
// temporary file half way.
TEST(SafeFileWriterRealFailures, FileSizeLimitKeepsTheOldFile) {
    ScratchFolder folder;
    write_file(folder / "map.json", kOldText);
    // The size limit is set in the child, so it never binds the test process itself.
    const std::string failure = test_support::run_in_child([&]() -> std::string {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "setrlimit failed";
        // The 1000-byte text cannot fit under the 100-byte limit, so the temporary file stops part
        // way.
        const SafeSaveResult result = save_file_safely(folder / "map.json", std::string(1000, 'x'));
        if (result.kind != Kind::WriteFailed) return "expected WriteFailed, got: " + result.error;
        if (result.error != "write failed: File too large") return "wrong reason: " + result.error;
        return "";
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(read_file(folder / "map.json"), kOldText);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"map.json"});
}

// A really full disk: a 64 KiB memory file system in a mount namespace of the
// child's own. Needs the right to mount, which CI (root) has.
TEST(SafeFileWriterRealFailures, FullDiskKeepsTheOldFile) {
    ScratchFolder folder;
    const std::string failure = test_support::run_in_child([&]() -> std::string {
        // A mount namespace of the child's own keeps the tmpfs mount out of the test process; it
        // disappears with the child, leaving the folder as it was.
        if (::unshare(CLONE_NEWNS) != 0) return "skip: no mount namespace here";
        // Making every mount private and recursive stops the new mount from propagating back to
        // the parent's namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "skip: cannot make mounts private";
        // The 64 KiB tmpfs covers the scratch folder inside the child only, so the old file is
        // written into the tmpfs, and the 1 MiB save cannot fit.
        if (::mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=64k") != 0) return "skip: cannot mount tmpfs";
        write_file(folder / "map.json", kOldText);
        const SafeSaveResult result = save_file_safely(folder / "map.json", std::string(1 << 20, 'x'));
        if (result.kind != Kind::WriteFailed) return "expected WriteFailed, got: " + result.error;
        if (result.error != "write failed: No space left on device") return "wrong reason: " + result.error;
        if (read_file(folder / "map.json") != kOldText) return "old file changed";
        if (folder.entries() != std::set<std::string>{"map.json"}) return "temporary file left behind";
        return "";
    });
    // Setup failures come back with a "skip: " prefix (rfind at position 0 tests for a prefix) and
    // become a skipped test rather than a failure.
    if (failure.rfind("skip: ", 0) == 0) GTEST_SKIP() << failure;
    EXPECT_EQ(failure, "");
}

}  // namespace
}  // namespace editor

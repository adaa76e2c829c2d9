// Saving never damages the file it replaces where a new file can take its place:
// failures leave the old bytes and no new file behind. Where the file is written
// in place, the failure says so.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>

#include "engine/files/safe_file_writer.h"
#include "safe_save/stand_in_calls.h"
#include "support/named_cases.h"
#include "support/scratch_folder.h"

namespace engine {
namespace {

using test_support::PrintTo;

using test_support::read_file;
using test_support::ScratchFolder;
using test_support::WithoutUnnamedFiles;
using test_support::WriteFailsAfter;
using test_support::write_file;
using Kind = SafeSaveResult::Kind;

const std::string kOldText = R"({"data":[[1]],"tileset":"old.png"})";
const std::string kNewText = R"({"data":[[0,5,0],[12,0,1]],"tileset":"grass.png"})";

// Each flush call fails with EIO. The save has already written every byte, so the failure is
// reported from the flush step, as "flush failed" or "flush in place failed".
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
    // Odd-numbered calls write at most three bytes and even-numbered calls fail with EINTR. The
    // save therefore only succeeds if it retries interrupted calls and keeps writing after short
    // counts. Example: the first call writes 3 bytes of the text, the second fails, and the third
    // writes the next 3.
    ssize_t write(int fd, const char* data, size_t size) const override {
        if (++calls_ % 2 == 0) {
            errno = EINTR;
            return -1;
        }
        return FileWriteCalls::write(fd, data, std::min<size_t>(size, 3));
    }

private:
    // Mutable because write is a const override. One counter serves every descriptor, so the
    // alternation runs across all files the save writes.
    mutable int calls_ = 0;
};

// Checking the entries also proves that no temporary file was left beside the new one.
TEST(SafeFileWriter, CreatesANewFileWithExactlyTheText) {
    ScratchFolder folder;
    const SafeSaveResult result = save_file_safely(folder / "map.json", kNewText);
    EXPECT_EQ(result.kind, Kind::Saved) << result.error;
    EXPECT_EQ(read_file(folder / "map.json"), kNewText);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"map.json"});
}

TEST(SafeFileWriter, ReplacesAnOldFileAndKeepsItsPermissions) {
    ScratchFolder folder;
    // The old file holds the old text twice, so it is longer than the new text. Reading back
    // exactly kNewText shows the longer content was dropped, and the 0640 mode has to survive the
    // save.
    write_file(folder / "map.json", kOldText + kOldText, 0640);
    ASSERT_EQ(save_file_safely(folder / "map.json", kNewText).kind, Kind::Saved);
    EXPECT_EQ(read_file(folder / "map.json"), kNewText);
    struct stat info {};
    ASSERT_EQ(::stat((folder / "map.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"map.json"});
}

TEST(SafeFileWriter, WritesThroughShortAndInterruptedWrites) {
    ScratchFolder folder;
    ShortAndInterruptedWrites calls;
    ASSERT_EQ(save_file_safely(folder / "map.json", kNewText, calls).kind, Kind::Saved);
    EXPECT_EQ(read_file(folder / "map.json"), kNewText);
}

struct FailingCalls {
    const char* name;
    std::function<std::unique_ptr<FileWriteCalls>()> make;
    std::string error;
};

class SafeFileWriterFailures : public testing::TestWithParam<FailingCalls> {};

// Each row fails before the new file takes the old one's place. The old bytes must stay, and only
// map.json may remain in the folder.
TEST_P(SafeFileWriterFailures, KeepTheOldFileWholeAndRemoveTheTemporaryFile) {
    ScratchFolder folder;
    write_file(folder / "map.json", kOldText);
    const std::unique_ptr<FileWriteCalls> calls = GetParam().make();
    const SafeSaveResult result = save_file_safely(folder / "map.json", kNewText, *calls);
    EXPECT_EQ(result.kind, Kind::WriteFailed);
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_EQ(read_file(folder / "map.json"), kOldText);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"map.json"});
}

// The WithoutUnnamedFiles rows repeat the same write and flush failures on the path where the new
// file gets a name in the folder. That name must then be removed.
INSTANTIATE_TEST_SUITE_P(
    Table, SafeFileWriterFailures,
    testing::Values(
        FailingCalls{"input/output error", [] { return std::make_unique<WriteFailsAfter>(48, EIO); },
                     "write failed: Input/output error"},
        FailingCalls{"flush fails", [] { return std::make_unique<SyncFails>(); }, "flush failed: Input/output error"},
        FailingCalls{"input/output error half way, a named new file",
                     [] { return std::make_unique<WithoutUnnamedFiles<WriteFailsAfter>>(20, EIO); },
                     "write failed: Input/output error"},
        FailingCalls{"flush fails, a named new file", [] { return std::make_unique<WithoutUnnamedFiles<SyncFails>>(); },
                     "flush failed: Input/output error"}),
    test_support::CaseName());

// The new file's writes run out of room after `accepted` bytes; the old file's
// own room still takes the text.
class NoRoomForASecondCopy : public FileWriteCalls {
public:
    // The first descriptor written to is taken as the new file, and only its writes are limited.
    // Writes to any later descriptor, such as the old file opened in place, pass through whole.
    explicit NoRoomForASecondCopy(size_t accepted) : accepted_(accepted) {}
    ssize_t write(int fd, const char* data, size_t size) const override {
        // Latched on the first write. This relies on the save writing the new file before it turns
        // to the old one.
        if (first_fd_ < 0) first_fd_ = fd;
        if (fd != first_fd_) return FileWriteCalls::write(fd, data, size);
        // Once the allowance is spent, or with an allowance of 0, every further write to that
        // descriptor fails with ENOSPC.
        if (accepted_ == 0) {
            errno = ENOSPC;
            return -1;
        }
        // Example with accepted 20: a first call for the whole text writes 20 bytes and leaves 0,
        // so the next call fails with ENOSPC.
        const size_t now = std::min(size, accepted_);
        accepted_ -= now;
        return FileWriteCalls::write(fd, data, now);
    }

private:
    mutable size_t accepted_;
    mutable int first_fd_ = -1;
};

// A disk with room for the text but not for a second copy: a plain save that
// empties the file and writes it would succeed, so the text goes in place.
TEST(SafeFileWriterInPlace, DiskWithoutRoomForASecondCopyTakesTheTextInPlace) {
    const struct {
        const char* what;
        std::function<std::unique_ptr<FileWriteCalls>()> make;
    } cases[] = {{"full at once", [] { return std::make_unique<NoRoomForASecondCopy>(0); }},
                 {"full half way", [] { return std::make_unique<NoRoomForASecondCopy>(20); }},
                 {"full half way, a named new file",
                  [] { return std::make_unique<WithoutUnnamedFiles<NoRoomForASecondCopy>>(20); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        write_file(folder / "map.json", kOldText);
        struct stat before {};
        ASSERT_EQ(::stat((folder / "map.json").c_str(), &before), 0);
        const SafeSaveResult result = save_file_safely(folder / "map.json", kNewText, *c.make());
        EXPECT_EQ(result.kind, Kind::Saved) << result.error;
        EXPECT_EQ(read_file(folder / "map.json"), kNewText);
        struct stat after {};
        ASSERT_EQ(::stat((folder / "map.json").c_str(), &after), 0);
        // An unchanged inode shows the text went into the old file itself and did not arrive by a
        // rename.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(folder.entries(), std::set<std::string>{"map.json"});
    }
}

// A file with another hard link is written in place: a failure then says so, and
// both names still show one and the same file.
TEST(SafeFileWriterInPlace, FailuresSayTheFileWasWrittenInPlace) {
    // The extra hard link makes the save write in place. The expected errors therefore carry the
    // "in place" wording.
    const struct {
        std::function<std::unique_ptr<FileWriteCalls>()> make;
        std::string error;
    } cases[] = {{[] { return std::make_unique<WriteFailsAfter>(10, EIO); }, "write in place failed: Input/output error"},
                 {[] { return std::make_unique<SyncFails>(); }, "flush in place failed: Input/output error"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        ScratchFolder folder;
        write_file(folder / "map.json", kOldText);
        ASSERT_EQ(::link((folder / "map.json").c_str(), (folder / "other.json").c_str()), 0);
        const SafeSaveResult result = save_file_safely(folder / "map.json", kNewText, *c.make());
        EXPECT_EQ(result.kind, Kind::WriteFailed);
        EXPECT_EQ(result.error, c.error);
        // Both names are only required to show the same bytes, whatever those bytes are. That
        // proves they still share one file after a failed in-place write.
        EXPECT_EQ(read_file(folder / "other.json"), read_file(folder / "map.json"));
        EXPECT_EQ(folder.entries(), (std::set<std::string>{"map.json", "other.json"}));
    }
}

// destination is built from the folder at run time, because each run gets a new folder path. In
// error, "{}" stands for that path.
struct UnopenableCase {
    const char* name;
    std::function<std::string(const ScratchFolder&)> destination;
    std::string error;
};

class SafeFileWriterCannotOpen : public testing::TestWithParam<UnopenableCase> {};

TEST_P(SafeFileWriterCannotOpen, WritesNothing) {
    ScratchFolder folder;
    // These lines set up a folder, a named pipe, a link to the pipe and a link to itself. The
    // table then points saves at them.
    ASSERT_EQ(::mkdir((folder / "sub").c_str(), 0777), 0);
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0666), 0);
    ASSERT_EQ(::symlink("pipe", (folder / "pipe-link").c_str()), 0);
    ASSERT_EQ(::symlink("loop", (folder / "loop").c_str()), 0);
    const auto before = folder.entries();
    const SafeSaveResult result = save_file_safely(GetParam().destination(folder), kNewText);
    std::string error = GetParam().error;
    // Only the first "{}" is replaced with the folder path.
    if (const size_t at = error.find("{}"); at != std::string::npos) error.replace(at, 2, folder.path());
    EXPECT_EQ(result.kind, Kind::CannotOpen) << GetParam().name;
    EXPECT_EQ(result.error, error) << GetParam().name;
    // A refused save must create nothing. sub must stay empty too, so saving to the folder's own
    // path writes nothing inside it.
    EXPECT_EQ(folder.entries(), before);
    EXPECT_TRUE(folder.entries("sub").empty());
}

// Failures in a path's parent name that folder, as "cannot create a file in the folder". Failures
// of the destination itself say "cannot write the file". Links are followed, so a link to a pipe
// is refused as not a regular file.
INSTANTIATE_TEST_SUITE_P(
    Table, SafeFileWriterCannotOpen,
    testing::Values(
        UnopenableCase{"missing folder", [](const ScratchFolder& f) { return f / "missing/map.json"; },
                       "cannot create a file in the folder {}/missing: No such file or directory"},
        UnopenableCase{"a folder", [](const ScratchFolder& f) { return f / "sub"; },
                       "cannot write the file: Is a directory"},
        UnopenableCase{"a folder named with a slash", [](const ScratchFolder& f) { return f / "sub/"; },
                       "cannot write the file: Is a directory"},
        UnopenableCase{"a path through a file", [](const ScratchFolder& f) { return f / "pipe/map.json"; },
                       "cannot create a file in the folder {}/pipe: Not a directory"},
        UnopenableCase{"not a regular file", [](const ScratchFolder& f) { return f / "pipe"; },
                       "cannot write the file: not a regular file"},
        UnopenableCase{"a link to a pipe", [](const ScratchFolder& f) { return f / "pipe-link"; },
                       "cannot write the file: not a regular file"},
        UnopenableCase{"a link to itself", [](const ScratchFolder& f) { return f / "loop"; },
                       "cannot write the file: Too many levels of symbolic links"},
        UnopenableCase{"no name at all", [](const ScratchFolder&) { return std::string(); },
                       "cannot write the file: No such file or directory"}),
    test_support::CaseName());

}  // namespace
}  // namespace engine

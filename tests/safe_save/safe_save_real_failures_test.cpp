// Saving on real file systems that fail, without stand-in calls: a file size
// limit, full memory file systems, a file mounted over another. The mounts stay
// in a forked child's own mount namespace; they need the right to mount, which
// CI (root) has, and are skipped where it is missing.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include "engine/files/safe_file_writer.h"
#include "support/child_process.h"
#include "support/scratch_folder.h"

namespace engine {
namespace {

using test_support::read_file;
using test_support::ScratchFolder;
using test_support::write_file;
using Kind = SafeSaveResult::Kind;

const std::string kOldText = R"({"data":[[1]],"tileset":"old.png"})";
const std::string kNewText = R"({"data":[[0,5,0],[12,0,1]],"tileset":"grass.png"})";

std::string enter_own_mount_namespace() {
    if (::unshare(CLONE_NEWNS) != 0) return "skip: no mount namespace here";
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "skip: cannot make mounts private";
    return "";
}

// Runs `body` in a child with a memory file system of the given mount options
// over the folder; what it returns, or "skip: ..." where it cannot mount.
std::string on_small_tmpfs(const ScratchFolder& folder, const std::string& options,
                           const std::function<std::string()>& body) {
    return test_support::run_in_child([&]() -> std::string {
        if (std::string skip = enter_own_mount_namespace(); !skip.empty()) return skip;
        if (::mount("tmpfs", folder.path().c_str(), "tmpfs", 0, options.c_str()) != 0) return "skip: cannot mount tmpfs";
        return body();
    });
}

bool skipped(const std::string& failure) { return failure.rfind("skip: ", 0) == 0; }

// The file size limit stops the temporary file half way.
TEST(SafeFileWriterRealFailures, FileSizeLimitKeepsTheOldFile) {
    ScratchFolder folder;
    write_file(folder / "map.json", kOldText);
    const std::string failure = test_support::run_in_child([&]() -> std::string {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "setrlimit failed";
        const SafeSaveResult result = save_file_safely(folder / "map.json", std::string(1000, 'x'));
        if (result.kind != Kind::WriteFailed) return "expected WriteFailed, got: " + result.error;
        if (result.error != "write failed: File too large") return "wrong reason: " + result.error;
        return "";
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(read_file(folder / "map.json"), kOldText);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"map.json"});
}

// A really full disk: a 64 KiB memory file system.
TEST(SafeFileWriterRealFailures, FullDiskKeepsTheOldFile) {
    ScratchFolder folder;
    const std::string failure = on_small_tmpfs(folder, "size=64k", [&]() -> std::string {
        write_file(folder / "map.json", kOldText);
        const SafeSaveResult result = save_file_safely(folder / "map.json", std::string(1 << 20, 'x'));
        if (result.kind != Kind::WriteFailed) return "expected WriteFailed, got: " + result.error;
        if (result.error != "write failed: No space left on device") return "wrong reason: " + result.error;
        if (read_file(folder / "map.json") != kOldText) return "old file changed";
        if (folder.entries() != std::set<std::string>{"map.json"}) return "temporary file left behind";
        return "";
    });
    if (skipped(failure)) GTEST_SKIP() << failure;
    EXPECT_EQ(failure, "");
}

// A real disk with room for the new text only where the old file stands.
TEST(SafeFileWriterRealFailures, FullDiskTakesATextThatFitsTheOldFilesRoom) {
    ScratchFolder folder;
    const std::string failure = on_small_tmpfs(folder, "size=64k", [&]() -> std::string {
        write_file(folder / "map.json", std::string(40 * 1024, 'o'));
        const std::string text(30 * 1024, 'n');
        const SafeSaveResult result = save_file_safely(folder / "map.json", text);
        if (result.kind != Kind::Saved) return "not saved: " + result.error;
        if (read_file(folder / "map.json") != text) return "the new text is not in the file";
        if (folder.entries() != std::set<std::string>{"map.json"}) return "a new file was left behind";
        return "";
    });
    if (skipped(failure)) GTEST_SKIP() << failure;
    EXPECT_EQ(failure, "");
}

// A file system without a free inode takes no new file, while the old file still
// takes the text, as a plain save would write it.
TEST(SafeFileWriterRealFailures, NoRoomForANewFileWritesInPlace) {
    ScratchFolder folder;
    const std::string failure = on_small_tmpfs(folder, "size=64k,nr_inodes=2", [&]() -> std::string {
        write_file(folder / "map.json", kOldText);  // the last free inode
        const SafeSaveResult saved = save_file_safely(folder / "map.json", kNewText);
        if (saved.kind != Kind::Saved) return "not saved: " + saved.error;
        if (read_file(folder / "map.json") != kNewText) return "the new text is not in the file";
        const SafeSaveResult refused = save_file_safely(folder / "other.json", kNewText);
        if (refused.error != "cannot create a file in the folder " + folder.path() + ": No space left on device") {
            return "a new file: " + refused.error;
        }
        return "";
    });
    if (skipped(failure)) GTEST_SKIP() << failure;
    EXPECT_EQ(failure, "");
}

// In place on a full disk: the room for the whole text is reserved before the
// first byte is overwritten, so a text that cannot fit leaves the old file whole,
// and one that fits is written.
TEST(SafeFileWriterRealFailures, FullDiskInPlaceKeepsTheOldFileOrFits) {
    ScratchFolder folder;
    const std::string failure = on_small_tmpfs(folder, "size=64k,mode=0755", [&]() -> std::string {
        const std::string map = folder / "map.json";  // the user's file in a folder only root may write
        write_file(map, kOldText, 0644);
        if (::chown(map.c_str(), test_support::kNobodyId, test_support::kNobodyId) != 0) return "skip: cannot chown";
        if (std::string dropped = test_support::become_unprivileged(); !dropped.empty()) return dropped;
        const SafeSaveResult too_big = save_file_safely(map, std::string(1 << 20, 'x'));
        if (too_big.error != "write failed: No space left on device") return "too big: " + too_big.error;
        if (read_file(map) != kOldText) return "old file changed";
        const std::string fits(40 * 1024, 'y');
        const SafeSaveResult saved = save_file_safely(map, fits);
        if (saved.kind != Kind::Saved) return "fits: " + saved.error;
        if (read_file(map) != fits) return "the text that fits was not written";
        if (folder.entries() != std::set<std::string>{"map.json"}) return "a new file was left behind";
        return "";
    });
    if (skipped(failure)) GTEST_SKIP() << failure;
    EXPECT_EQ(failure, "");
}

// A file mounted over another (as containers mount single files) cannot be
// renamed over; it is written in place and stays mounted.
TEST(SafeFileWriterInPlace, FileMountedOverIsWrittenInPlace) {
    ScratchFolder folder;
    write_file(folder / "source.json", kOldText);
    write_file(folder / "map.json", kOldText);
    const std::string failure = test_support::run_in_child([&]() -> std::string {
        if (std::string skip = enter_own_mount_namespace(); !skip.empty()) return skip;
        if (::mount((folder / "source.json").c_str(), (folder / "map.json").c_str(), nullptr, MS_BIND, nullptr) != 0) {
            return "skip: cannot bind mount";
        }
        const SafeSaveResult result = save_file_safely(folder / "map.json", kNewText);
        if (result.kind != Kind::Saved) return "not saved: " + result.error;
        if (read_file(folder / "map.json") != kNewText) return "the mounted file does not show the map";
        return "";
    });
    if (skipped(failure)) GTEST_SKIP() << failure;
    EXPECT_EQ(failure, "");
    EXPECT_EQ(read_file(folder / "source.json"), kNewText);
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"map.json", "source.json"}));
}

}  // namespace
}  // namespace engine

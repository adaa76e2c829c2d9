// A save killed half way (kill -9) leaves nothing behind where the file system
// has unnamed files; elsewhere the next save into the folder sweeps what it left,
// and never the file of a save that is still going.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/files/safe_file_writer.h"
#include "engine/files/temporary_file.h"
#include "safe_save/stand_in_calls.h"
#include "support/scratch_folder.h"

namespace engine {
namespace {

using test_support::read_file;
using test_support::ScratchFolder;
using test_support::write_file;

const std::string kOldText = R"({"data":[[1]],"tileset":"old.png"})";
const std::string kNewText = R"({"data":[[0,5,0],[12,0,1]],"tileset":"grass.png"})";

// Writes `before_stop` bytes, then tells the test through `ready` and waits to be killed.
class StopsHalfWay : public test_support::WriteLimit {
public:
    StopsHalfWay(int ready, size_t before_stop)
        : WriteLimit(before_stop, [ready]() -> ssize_t {
              const char byte = 1;
              if (::write(ready, &byte, 1) == 1) {
                  for (;;) ::pause();
              }
              ::_exit(1);
          }) {}
};

// A child process that saves 4 MiB to `destination` and stops after the first
// MiB, alive until it is killed.
class StoppedSave {
public:
    StoppedSave(const std::string& destination, bool unnamed_files) {
        int channel[2];
        if (::pipe(channel) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(channel[0]);
            const std::string text(4 << 20, 'x');
            if (unnamed_files) {
                save_file_safely(destination, text, StopsHalfWay(channel[1], 1 << 20));
            } else {
                save_file_safely(destination, text, test_support::WithoutUnnamedFiles<StopsHalfWay>(channel[1], 1 << 20));
            }
            ::_exit(1);  // the save ended without stopping
        }
        ::close(channel[1]);
        char byte = 0;
        stopped_ = pid_ > 0 && ::read(channel[0], &byte, 1) == 1;
        ::close(channel[0]);
    }
    StoppedSave(const StoppedSave&) = delete;
    StoppedSave& operator=(const StoppedSave&) = delete;
    ~StoppedSave() { kill(); }

    bool stopped() const { return stopped_; }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool stopped_ = false;
};

// The names in the folder that a save made for itself.
std::set<std::string> leftovers(const ScratchFolder& folder) {
    std::set<std::string> names;
    for (const std::string& name : folder.entries()) {
        if (is_temporary_name(name)) names.insert(name);
    }
    return names;
}

TEST(KilledSave, LeavesNothingWhereFilesCanBeUnnamed) {
    ScratchFolder folder;
    const int probe = ::open(folder.path().c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0) GTEST_SKIP() << "no unnamed files on this file system";
    ::close(probe);
    write_file(folder / "map.json", kOldText);

    StoppedSave save(folder / "map.json", true);
    ASSERT_TRUE(save.stopped());
    save.kill();
    EXPECT_EQ(folder.entries(), std::set<std::string>{"map.json"});
    EXPECT_EQ(read_file(folder / "map.json"), kOldText);
}

TEST(KilledSave, NamedLeftoverIsSweptByTheNextSaveIntoTheFolder) {
    ScratchFolder folder;
    write_file(folder / "map.json", kOldText);
    StoppedSave save(folder / "map.json", false);
    ASSERT_TRUE(save.stopped());
    save.kill();
    ASSERT_EQ(leftovers(folder).size(), 1u);
    EXPECT_EQ(leftovers(folder).begin()->rfind(".map.json.saving.", 0), 0u);
    EXPECT_EQ(read_file(folder / "map.json"), kOldText);

    ASSERT_EQ(save_file_safely(folder / "other.json", kNewText).kind, SafeSaveResult::Kind::Saved);
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"map.json", "other.json"}));
}

TEST(KilledSave, ASaveStillGoingKeepsItsFile) {
    ScratchFolder folder;
    write_file(folder / "map.json", kOldText);
    StoppedSave save(folder / "map.json", false);
    ASSERT_TRUE(save.stopped());
    const std::set<std::string> going = leftovers(folder);
    ASSERT_EQ(going.size(), 1u);

    ASSERT_EQ(save_file_safely(folder / "other.json", kNewText).kind, SafeSaveResult::Kind::Saved);
    EXPECT_EQ(leftovers(folder), going);
    save.kill();
    ASSERT_EQ(save_file_safely(folder / "other.json", kNewText).kind, SafeSaveResult::Kind::Saved);
    EXPECT_TRUE(leftovers(folder).empty());
}

// Saves into one folder from several processes at once: each sweeps the folder
// while the others make their files, and no save loses its file to a sweep.
TEST(SavesIntoOneFolderAtOnce, NeverSweepEachOthersFiles) {
    ScratchFolder folder;
    constexpr int kProcesses = 4, kSavesEach = 500;
    std::vector<pid_t> savers;
    for (int process = 0; process < kProcesses; ++process) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const std::string destination = folder / ("map" + std::to_string(process) + ".json");
            const test_support::WithoutUnnamedFiles<> calls;
            int failed = 0;
            for (int save = 0; save < kSavesEach; ++save) {
                failed += save_file_safely(destination, kNewText, calls).kind != SafeSaveResult::Kind::Saved;
            }
            ::_exit(failed == 0 ? 0 : 1);
        }
        savers.push_back(pid);
    }
    int failed_processes = 0;
    for (const pid_t pid : savers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        failed_processes += !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    EXPECT_EQ(failed_processes, 0);
    EXPECT_TRUE(leftovers(folder).empty());
}

// Only what is certainly an abandoned save's file goes: never another host's (its
// lock may not reach here), a name of another making, or a user's file.
TEST(KilledSave, SweepTakesOnlyThisHostsAbandonedFiles) {
    ScratchFolder folder;
    const std::string abandoned = temporary_name("map.json");
    std::string not_ours = abandoned;
    for (size_t i = not_ours.size() - 12; i < not_ours.size(); ++i) not_ours[i] = 'X';
    const std::set<std::string> kept = {".map.json.saving.otherhost.123.abcdefghijkl", ".map.json.saving-123-abcdefgh",
                                        not_ours, "notes.saving", "map.json"};
    for (const std::string& name : kept) write_file(folder / name, kOldText);
    write_file(folder / abandoned, kOldText);  // no process holds it

    ASSERT_EQ(save_file_safely(folder / "map.json", kNewText).kind, SafeSaveResult::Kind::Saved);
    EXPECT_EQ(folder.entries(), kept);
}

}  // namespace
}  // namespace engine

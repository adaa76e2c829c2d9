// Two saves into one file, started at the same instant, many times over: the file
// ends as one of the two whole maps, and both saves succeed, whichever way each
// takes (in place, or through a new file that takes the old one's place).
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <sys/stat.h>
#include <thread>

#include "engine/files/file_descriptor.h"
#include "engine/files/safe_file_writer.h"
#include "support/child_process.h"
#include "support/named_cases.h"
#include "support/scratch_folder.h"

namespace engine {
namespace {

using test_support::read_file;
using test_support::ScratchFolder;
using test_support::write_file;

constexpr int kPairs = 100;
constexpr size_t kPiece = 16 * 1024;

// A map of one long row, and a short one: written over each other, they leave
// the short map's text followed by the rest of the long one, or by NUL bytes.
std::string long_map() {
    std::string text = R"({"data":[[1)";
    while (text.size() < 64 * 1024) text += ",1";
    return text + R"(]],"tileset":"long.png"})";
}
const std::string kLongText = long_map();
const std::string kShortText = R"({"data":[[0,5,0],[12,0,1]],"tileset":"grass.png"})";

// Writes go in pieces with a yield between them, so that the other save has every
// chance to come in between. The flush is left out: it adds nothing to the order
// of the writes, and would cost a disk's time on every save.
class PiecewiseWrites : public FileWriteCalls {
public:
    ssize_t write(int fd, const char* data, size_t size) const override {
        const ssize_t written = FileWriteCalls::write(fd, data, std::min(size, kPiece));
        sched_yield();
        return written;
    }
    int sync(int) const override { return 0; }
};

// A disk without room for a new file: the save writes in place.
class NoRoomForANewFile : public PiecewiseWrites {
public:
    int open_unnamed(const std::string&, mode_t) const override {
        errno = ENOSPC;
        return -1;
    }
};

// Saves that take the way the file calls for, and saves held to the way in place.
const PiecewiseWrites kAnyRoute;
const NoRoomForANewFile kInPlace;

struct AtOnceCase {
    const char* name;
    std::function<std::string(const ScratchFolder&)> arrange;  // makes the file; its path
    const FileWriteCalls& first;
    const FileWriteCalls& second;
    bool unprivileged;   // as a user to whom the folder's permissions apply
    bool both_in_place;  // the file stays the same file throughout
};

// The first save's text of pair `pair`: the long and the short map take turns.
const std::string& first_text(int pair) { return pair % 2 == 0 ? kLongText : kShortText; }
const std::string& second_text(int pair) { return pair % 2 == 0 ? kShortText : kLongText; }

std::string describe(const std::string& bytes) {
    size_t nul_bytes = 0;
    for (char byte : bytes) nul_bytes += byte == '\0';
    const char* start = bytes.starts_with(kShortText) ? "the short map"
                        : bytes.starts_with(kLongText.substr(0, 16)) ? "the long map"
                                                                      : "other bytes";
    return std::to_string(bytes.size()) + " bytes, starting with " + start + ", " + std::to_string(nul_bytes) +
           " of them NUL";
}

// Runs the pairs; "" when every pair left one whole map and both saves said so.
std::string save_pairs(const std::string& path, const AtOnceCase& c) {
    for (int pair = 0; pair < kPairs; ++pair) {
        std::atomic<int> ready{0};
        SafeSaveResult first, second;
        auto save = [&](const std::string& text, const FileWriteCalls& calls, SafeSaveResult& result) {
            ready.fetch_add(1);
            while (ready.load() < 2) {
            }
            result = save_file_safely(path, text, calls);
        };
        std::thread other(save, std::cref(first_text(pair)), std::cref(c.first), std::ref(first));
        save(second_text(pair), c.second, second);
        other.join();
        const std::string where = "pair " + std::to_string(pair) + ": ";
        if (first.kind != SafeSaveResult::Kind::Saved) return where + "first save failed: " + first.error;
        if (second.kind != SafeSaveResult::Kind::Saved) return where + "second save failed: " + second.error;
        const std::string bytes = read_file(path);
        if (bytes != kLongText && bytes != kShortText) return where + "the file holds " + describe(bytes);
    }
    return "";
}

const AtOnceCase kCases[] = {
    {"HardLinksBothInPlace",
     [](const ScratchFolder& f) {
         write_file(f / "map.json", kShortText);
         ::link((f / "map.json").c_str(), (f / "other.json").c_str());
         return f / "map.json";
     },
     kAnyRoute, kAnyRoute, false, true},
    {"FolderNotWritableBothInPlace",
     [](const ScratchFolder& f) {
         ::mkdir((f / "shared").c_str(), 0777);
         write_file(f / "shared/map.json", kShortText, 0666);
         ::chmod((f / "shared").c_str(), 0555);
         return f / "shared/map.json";
     },
     kAnyRoute, kAnyRoute, true, true},
    {"OneInPlaceOneThroughANewFile",
     [](const ScratchFolder& f) {
         write_file(f / "map.json", kShortText);
         return f / "map.json";
     },
     kInPlace, kAnyRoute, false, false},
};

using test_support::PrintTo;

class SavesIntoOneFileAtOnce : public testing::TestWithParam<AtOnceCase> {};

TEST_P(SavesIntoOneFileAtOnce, LeaveOneWholeMap) {
    const AtOnceCase& c = GetParam();
    ScratchFolder folder;
    const std::string path = c.arrange(folder);
    const FileDescriptor first_file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));  // so its inode is not reused
    EXPECT_EQ(test_support::run_in_child([&] { return save_pairs(path, c); }, c.unprivileged), "");
    struct stat first {}, last {};
    ASSERT_EQ(::fstat(first_file.get(), &first), 0);
    ASSERT_EQ(::stat(path.c_str(), &last), 0);
    EXPECT_EQ(last.st_ino == first.st_ino, c.both_in_place);
}

INSTANTIATE_TEST_SUITE_P(Cases, SavesIntoOneFileAtOnce, testing::ValuesIn(kCases), test_support::CaseName());

}  // namespace
}  // namespace engine

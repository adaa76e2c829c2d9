// A save succeeds wherever creating or emptying the destination and writing it
// would, and the file stays the same file: owner, group, mode, extended
// attributes, hard links, and a symbolic link with its target. A refused save
// names what refused it, the file or its folder, and changes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <sys/xattr.h>

#include "engine/files/safe_file_writer.h"
#include "safe_save/folder_snapshot.h"
#include "support/child_process.h"
#include "support/named_cases.h"
#include "support/scratch_folder.h"

namespace engine {
namespace {

using test_support::EntryState;
using test_support::ScratchFolder;
using test_support::write_file;
using Kind = SafeSaveResult::Kind;

const std::string kOldText = R"({"data":[[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1]],"tileset":"old.png"})";
const std::string kNewText = R"({"data":[[0,5,0],[12,0,1]],"tileset":"grass.png"})";  // shorter: in place cuts the rest

enum class Route {
    Beside,   // a new file took the old one's place
    InPlace,  // the old file itself was overwritten
    None,     // refused: nothing written
};

// Who saves. User: an unprivileged user, in files that root arranged. User and Root
// need the tests to run as root (as CI does) and are skipped otherwise.
enum class Who { Anyone, User, Root };

struct KeepCase {
    const char* name;
    Who who;
    std::function<void(const ScratchFolder&)> arrange;
    std::string destination;  // below the folder
    std::string holder;       // the file that holds the map afterwards, or keeps the old text when refused
    Route route;
    std::string error;        // empty when saved; "{}" stands for the folder
};

// A POSIX access ACL giving one more user read access, in the kernel's stored form.
std::string acl_with_reader(uint32_t user) {
    struct AclEntry {
        uint16_t tag, permissions;
        uint32_t id;
    };
    const AclEntry entries[] = {{0x01, 6, ~0u}, {0x02, 4, user}, {0x04, 4, ~0u}, {0x10, 4, ~0u}, {0x20, 0, ~0u}};
    std::string value(4, '\0');
    const uint32_t version = 2;
    std::memcpy(value.data(), &version, sizeof version);
    value.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return value;
}

void set_attribute(const std::string& path, const std::string& name, const std::string& value) {
    if (::setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0) != 0) {
        throw std::runtime_error("setxattr " + name + ": " + std::strerror(errno));
    }
}

void make_folder(const std::string& path, mode_t mode) {
    ::mkdir(path.c_str(), mode);
    ::chmod(path.c_str(), mode);
}

void old_file(const ScratchFolder& f, const std::string& name, mode_t mode = 0666) { write_file(f / name, kOldText, mode); }

const KeepCase kCases[] = {
    {"NewFile", Who::Anyone, [](const ScratchFolder&) {}, "map.json", "map.json", Route::Beside, ""},
    {"OwnerGroupModeAndAttributesKept", Who::Anyone,
     [](const ScratchFolder& f) {
         old_file(f, "map.json", 0640);
         ::chown((f / "map.json").c_str(), ::getuid(), 100);
         set_attribute(f / "map.json", "user.talven", "kept");
         set_attribute(f / "map.json", "system.posix_acl_access", acl_with_reader(test_support::kNobodyId));
     },
     "map.json", "map.json", Route::Beside, ""},
    {"FolderNotWritableWritesInPlace", Who::User,
     [](const ScratchFolder& f) {
         make_folder(f / "shared", 0777);
         old_file(f, "shared/map.json", 0644);
         ::chown((f / "shared/map.json").c_str(), test_support::kNobodyId, test_support::kNobodyId);
         make_folder(f / "shared", 0555);
     },
     "shared/map.json", "shared/map.json", Route::InPlace, ""},
    {"HardLinksAllShowTheNewMap", Who::Anyone,
     [](const ScratchFolder& f) {
         old_file(f, "map.json");
         ::link((f / "map.json").c_str(), (f / "other.json").c_str());
     },
     "map.json", "map.json", Route::InPlace, ""},
    {"DanglingLinkCreatesItsTarget", Who::Anyone,
     [](const ScratchFolder& f) { ::symlink("real.json", (f / "link.json").c_str()); }, "link.json", "real.json",
     Route::Beside, ""},
    {"LinkToAFileReplacesTheTarget", Who::Anyone,
     [](const ScratchFolder& f) {
         old_file(f, "real.json");
         ::symlink("real.json", (f / "link.json").c_str());
     },
     "link.json", "real.json", Route::Beside, ""},
    {"LinkChainIntoAnotherFolder", Who::Anyone,
     [](const ScratchFolder& f) {
         make_folder(f / "sub", 0777);
         old_file(f, "real.json");
         ::symlink("../real.json", (f / "sub/step.json").c_str());
         ::symlink("sub/step.json", (f / "link.json").c_str());
     },
     "link.json", "real.json", Route::Beside, ""},
    {"RootKeepsAnotherUsersOwnership", Who::Root,
     [](const ScratchFolder& f) {
         old_file(f, "map.json", 0604);
         ::chown((f / "map.json").c_str(), test_support::kNobodyId, test_support::kNobodyId);
     },
     "map.json", "map.json", Route::Beside, ""},
    {"AnotherUsersWritableFileWritesInPlace", Who::User,
     [](const ScratchFolder& f) { old_file(f, "map.json", 0666); },  // owned by root
     "map.json", "map.json", Route::InPlace, ""},
    {"NewFileInAFolderNotWritableNamesTheFolder", Who::User, [](const ScratchFolder& f) { make_folder(f / "locked", 0555); },
     "locked/map.json", "locked/map.json", Route::None, "cannot create a file in the folder {}/locked: Permission denied"},
    {"ReadOnlyFileNamesTheFile", Who::User,
     [](const ScratchFolder& f) {
         old_file(f, "map.json", 0444);
         ::chown((f / "map.json").c_str(), test_support::kNobodyId, test_support::kNobodyId);
     },
     "map.json", "map.json", Route::None, "cannot write the file: Permission denied"},
};

using test_support::PrintTo;

std::string with_folder(std::string text, const std::string& folder) {
    const size_t at = text.find("{}");
    return at == std::string::npos ? text : text.replace(at, 2, folder);
}

class SaveKeepsTheFile : public testing::TestWithParam<KeepCase> {
protected:
    ScratchFolder folder;

    // Runs the save (as an unprivileged user where the case says so); "" when its result is the expected one.
    std::string save(const KeepCase& c) {
        const std::string expected = with_folder(c.error, folder.path());
        return test_support::run_in_child(
            [&]() -> std::string {
                const SafeSaveResult result = save_file_safely(folder / c.destination, kNewText);
                const Kind kind = c.route == Route::None ? Kind::CannotOpen : Kind::Saved;
                if (result.kind != kind || result.error != expected) return "unexpected result: " + result.error;
                return "";
            },
            c.who == Who::User);
    }
};

TEST_P(SaveKeepsTheFile, AsAPlainSaveWould) {
    const KeepCase& c = GetParam();
    if (c.who != Who::Anyone && ::getuid() != 0) GTEST_SKIP() << "needs root";
    c.arrange(folder);
    auto before = test_support::snapshot(folder.path());
    ASSERT_EQ(save(c), "");
    auto after = test_support::snapshot(folder.path());

    const bool existed = before.count(c.holder) > 0;
    if (c.route != Route::None && !existed) {  // a new file, made as a plain save makes one
        const mode_t umask = ::umask(0);
        ::umask(umask);
        EXPECT_EQ(after[c.holder].mode, 0666 & ~umask);
        before[c.holder] = after[c.holder];
    }
    ASSERT_EQ(after.size(), before.size()) << "an entry came or went";
    for (const auto& [name, was] : before) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(after.count(name));
        const EntryState& now = after.at(name);
        EXPECT_EQ(now.is_link, was.is_link);
        EXPECT_EQ(now.link_text, was.link_text);
        const bool holds_the_map = c.route != Route::None && (name == c.holder || (existed && was.inode == before.at(c.holder).inode && !was.is_link));
        EXPECT_EQ(now.bytes, holds_the_map ? kNewText : was.bytes);
        if (was.is_link) continue;
        EXPECT_EQ(now.owner, was.owner);
        EXPECT_EQ(now.group, was.group);
        EXPECT_EQ(now.mode, was.mode);
        EXPECT_EQ(now.attributes, was.attributes);
        if (name == c.holder && existed) {
            EXPECT_EQ(now.inode == was.inode, c.route == Route::InPlace || c.route == Route::None);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveKeepsTheFile, testing::ValuesIn(kCases), test_support::CaseName());

}  // namespace
}  // namespace engine

#pragma once
// Everything a save may change in a folder, taken before and after: each entry's
// kind, link text, file identity (inode), owner, group, mode, extended attributes
// and bytes. Symbolic links are described, never followed.
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "support/scratch_folder.h"

namespace test_support {

struct EntryState {
    bool is_link = false;
    std::string link_text;
    ino_t inode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    std::map<std::string, std::string> attributes;  // extended attributes, ACLs among them
    std::string bytes;                              // regular files only
};

inline std::map<std::string, std::string> attributes_of(const std::string& path) {
    std::map<std::string, std::string> attributes;
    char names[4096];
    const ssize_t size = ::llistxattr(path.c_str(), names, sizeof names);
    for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::string(names + at).size()) + 1) {
        char value[4096];
        const ssize_t length = ::lgetxattr(path.c_str(), names + at, value, sizeof value);
        attributes[names + at] = length < 0 ? "?" : std::string(value, static_cast<size_t>(length));
    }
    return attributes;
}

// The state of every entry below the folder, by its path relative to the folder.
inline std::map<std::string, EntryState> snapshot(const std::string& folder) {
    std::map<std::string, EntryState> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().string();
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) continue;
        EntryState state;
        state.is_link = S_ISLNK(info.st_mode);
        if (state.is_link) state.link_text = std::filesystem::read_symlink(entry.path()).string();
        state.inode = info.st_ino;
        state.owner = info.st_uid;
        state.group = info.st_gid;
        state.mode = info.st_mode & 07777;
        if (!state.is_link) state.attributes = attributes_of(path);
        if (S_ISREG(info.st_mode)) state.bytes = read_file(path);
        entries[entry.path().lexically_relative(folder).string()] = state;
    }
    return entries;
}

}  // namespace test_support

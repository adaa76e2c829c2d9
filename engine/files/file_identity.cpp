#include "engine/files/file_identity.h"

#include <cerrno>
#include <optional>
#include <set>
#include <string>
#include <sys/xattr.h>
#include <unistd.h>

namespace engine {
namespace {

// The names of the file's extended attributes; empty where the file system has none.
std::optional<std::set<std::string>> attribute_names(int fd) {
    std::string names;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0 && errno == ENOTSUP) return std::set<std::string>{};
        if (size < 0) return std::nullopt;
        names.resize(static_cast<size_t>(size));
        const ssize_t got = ::flistxattr(fd, names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<size_t>(got));
            break;
        }
        if (errno != ERANGE) return std::nullopt;  // ERANGE: the list grew meanwhile
    }
    std::set<std::string> set;
    for (size_t start = 0; start < names.size();) {
        const size_t end = names.find('\0', start);
        set.insert(names.substr(start, end - start));
        start = end == std::string::npos ? names.size() : end + 1;
    }
    return set;
}

std::optional<std::string> attribute(int fd, const std::string& name) {
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0) return std::nullopt;
        std::string value(static_cast<size_t>(size), '\0');
        const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<size_t>(got));
            return value;
        }
        if (errno != ERANGE) return std::nullopt;
    }
}

// Attributes the new file already holds with the same value (a security label
// given by the folder, say) are left alone, so that no privilege is needed for them.
bool copy_attributes(int from, int to) {
    const std::optional<std::set<std::string>> wanted = attribute_names(from);
    const std::optional<std::set<std::string>> present = attribute_names(to);
    if (!wanted || !present) return false;
    for (const std::string& name : *present) {
        if (!wanted->count(name) && ::fremovexattr(to, name.c_str()) != 0) return false;
    }
    for (const std::string& name : *wanted) {
        const std::optional<std::string> value = attribute(from, name);
        if (!value) return false;
        if (present->count(name) && attribute(to, name) == value) continue;
        if (::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) return false;
    }
    return true;
}

}  // namespace

bool take_identity(int from, const struct stat& info, int to) {
    struct stat now {};
    if (::fstat(to, &now) != 0) return false;
    if ((now.st_uid != info.st_uid || now.st_gid != info.st_gid) && ::fchown(to, info.st_uid, info.st_gid) != 0) {
        return false;
    }
    // The mode last: a change of owner clears set-id bits, and an ACL sets group bits.
    return copy_attributes(from, to) && ::fchmod(to, info.st_mode & 07777) == 0;
}

}  // namespace engine

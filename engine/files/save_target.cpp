#include "engine/files/save_target.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

#include "engine/files/path_pieces.h"

namespace engine {
namespace {

constexpr int kMostLinksFollowed = 40;  // as the kernel's own limit

bool file_error(const std::string& why, std::string& error) {
    error = "cannot write the file: " + why;
    return false;
}

// The text of the symbolic link at `path`, or nothing when it is none.
bool read_link(const std::string& path, std::string& text) {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0) return false;
        if (static_cast<size_t>(length) < buffer.size()) {
            text.assign(buffer.data(), static_cast<size_t>(length));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Follows symbolic links to the file they name at last, which need not exist
// (a dangling link names the file to create).
bool follow_links(std::string path, std::string& target) {
    for (int hop = 0; hop <= kMostLinksFollowed; ++hop) {
        std::string link;
        if (!read_link(path, link)) {
            target = path;
            return true;
        }
        path = link.starts_with('/') ? link : folder_of(path) + "/" + link;
    }
    return false;
}

}  // namespace

std::string reason_of(int error_number) { return std::error_code(error_number, std::generic_category()).message(); }

bool find_save_target(const std::string& destination, SaveTarget& target, std::string& error) {
    if (destination.empty()) return file_error(reason_of(ENOENT), error);
    if (destination.back() == '/') return file_error(reason_of(EISDIR), error);
    if (!follow_links(destination, target.path)) return file_error(reason_of(ELOOP), error);
    target.folder = folder_of(target.path);

    // Looked at before it is opened: opening a pipe or a device can block or act.
    struct stat info {};
    if (::stat(target.path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return file_error(reason_of(EISDIR), error);
        if (!S_ISREG(info.st_mode)) return file_error("not a regular file", error);
    }
    // The open follows the destination's links with the kernel's own checks, so a
    // link that the system will not follow is refused here as a plain save is.
    target.existing.reset(::open(destination.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!target.existing.is_open()) {
        if (errno == ENOENT || errno == ENOTDIR) return true;  // a new file: its folder is judged later
        return file_error(reason_of(errno), error);
    }
    if (::fstat(target.existing.get(), &target.info) != 0) return file_error(reason_of(errno), error);
    if (!S_ISREG(target.info.st_mode)) return file_error("not a regular file", error);
    return true;
}

}  // namespace engine

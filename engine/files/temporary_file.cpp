#include "engine/files/temporary_file.h"

#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/files/file_lock.h"

namespace engine {
namespace {

constexpr int kNameAttempts = 16;
constexpr size_t kRandomLength = 12;
constexpr size_t kLongestNamePiece = 100;  // of the destination's name: leaves room below NAME_MAX
constexpr size_t kLongestHostPiece = 64;
constexpr char kMarker[] = ".saving";
constexpr char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";

// The host's name with nothing but letters, digits and '-' (no '.', which parts the name).
std::string this_host() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
    std::string host;
    for (const char* c = name; *c != '\0' && host.size() < kLongestHostPiece; ++c) {
        host += std::isalnum(static_cast<unsigned char>(*c)) || *c == '-' ? *c : '_';
    }
    return host;
}

std::string random_letters() {
    std::random_device device;
    std::string letters(kRandomLength, '0');
    for (char& c : letters) c = kLetters[device() % 36];
    return letters;
}

// Takes the last '.'-separated piece off `name`.
bool pop_piece(std::string& name, std::string& piece) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    piece = name.substr(dot + 1);
    name.resize(dot);
    return true;
}

bool is_random_piece(const std::string& piece) {
    if (piece.size() != kRandomLength) return false;
    for (char c : piece) {
        if (!std::islower(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool is_number(const std::string& piece) {
    if (piece.empty()) return false;
    for (char c : piece) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool lock_held_elsewhere(int error_number) { return error_number == EAGAIN || error_number == EACCES; }

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool still_named(int fd, const std::string& path) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && same_file(held, named);
}

// Gives the unnamed file behind `fd` the name `path`.
bool link_to(int fd, const std::string& path) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool unnamed_files_unsupported(int error_number) {
    return error_number == EOPNOTSUPP || error_number == EISDIR || error_number == EINVAL;
}

// Removes the file when its lock is free: the save that made it is gone.
void remove_if_abandoned(int folder, const std::string& name) {
    struct stat before {}, held {}, named {};
    if (::fstatat(folder, name.c_str(), &before, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(before.st_mode)) return;
    FileDescriptor file(::openat(folder, name.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!file.is_open() || ::fstat(file.get(), &held) != 0 || !same_file(before, held)) return;
    if (!try_lock_whole_file(file.get())) return;  // its save is still going
    if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !same_file(held, named)) return;
    ::unlinkat(folder, name.c_str(), 0);
}

}  // namespace

std::string temporary_name(const std::string& destination_name) {
    return "." + destination_name.substr(0, kLongestNamePiece) + kMarker + "." + this_host() + "." +
           std::to_string(::getpid()) + "." + random_letters();
}

// Read from the end, as the destination's name may hold anything, dots included.
bool is_temporary_name(const std::string& name) {
    std::string rest = name, random, pid, host;
    if (!pop_piece(rest, random) || !pop_piece(rest, pid) || !pop_piece(rest, host)) return false;
    const std::string marker = kMarker;
    return is_random_piece(random) && is_number(pid) && host == this_host() && ends_with(rest, marker) &&
           rest.size() > marker.size() + 1 && rest.front() == '.';
}

TemporaryFile::~TemporaryFile() {
    if (!named_path_.empty()) ::unlink(named_path_.c_str());
}

bool TemporaryFile::create(const std::string& folder, const std::string& destination_name, const FileWriteCalls& calls) {
    folder_ = folder;
    destination_name_ = destination_name;
    if (::access("/proc/self/fd", X_OK) == 0) {  // the way to name an unnamed file later
        file_.reset(calls.open_unnamed(folder, 0666));
        if (file_.is_open()) {
            try_lock_whole_file(file_.get());  // for the moment it is named, just before the rename
            return true;
        }
        if (!unnamed_files_unsupported(errno)) return false;
    }
    return create_named();
}

bool TemporaryFile::create_named() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string path = folder_ + "/" + temporary_name(destination_name_);
        file_.reset(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!file_.is_open()) {
            if (errno == EEXIST) continue;
            return false;
        }
        named_path_ = path;
        // A sweep may take the file between its making and its locking: it then
        // holds the lock and removes the name, or has removed it already. Where
        // there are no locks, nothing is ever swept.
        const bool locked = try_lock_whole_file(file_.get());
        if (locked ? still_named(file_.get(), path) : !lock_held_elsewhere(errno)) return true;
        named_path_.clear();
        file_.reset();
    }
    errno = EEXIST;
    return false;
}

bool TemporaryFile::link_under_a_name() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string path = folder_ + "/" + temporary_name(destination_name_);
        if (link_to(file_.get(), path)) {
            named_path_ = path;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

bool TemporaryFile::put_in_place(const std::string& destination) {
    if (named_path_.empty()) {
        if (link_to(file_.get(), destination)) return true;  // a new file appears complete
        if (errno != EEXIST || !link_under_a_name()) return false;
    }
    if (::rename(named_path_.c_str(), destination.c_str()) != 0) return false;
    named_path_.clear();
    return true;
}

void sweep_stale_temporaries(const std::string& folder) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return;
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(listing)) {
        if (is_temporary_name(entry->d_name)) candidates.push_back(entry->d_name);
    }
    for (const std::string& name : candidates) remove_if_abandoned(::dirfd(listing), name);
    ::closedir(listing);
}

}  // namespace engine

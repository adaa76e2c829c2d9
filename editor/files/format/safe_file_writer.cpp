/*
 * Saves a file by writing a hidden temporary in the destination's folder, syncing and closing it,
 * then renaming it over the destination. Any failure before the rename removes the temporary and
 * leaves the destination as it was. Calls go in order: open (which checks the destination, then
 * creates the temporary), write as often as needed, then commit. Every failure goes through fail,
 * which closes and unlinks, so later calls report EBADF. The destructor discards a temporary that
 * was never committed.
 */
#include "editor/files/format/safe_file_writer.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace editor {
namespace {

constexpr int kNameAttempts = 16;
constexpr size_t kLongestBaseInTemporaryName = 160;  // leaves room below NAME_MAX

// "a/b.json" gives "a", "b.json" gives ".", and "/b.json" gives "/".
std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string random_suffix() {
    std::random_device device;
    static constexpr char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix(8, '0');
    for (char& c : suffix) c = kLetters[device() % 36];
    return suffix;
}

// Makes the folder entry itself durable after a rename; a failure here does not
// undo the save, so it is not reported.
void sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// The default calls; a caller may pass other FileWriteCalls to the writer.
ssize_t FileWriteCalls::write(int fd, const char* data, size_t size) const { return ::write(fd, data, size); }
int FileWriteCalls::sync(int fd) const { return ::fsync(fd); }

const FileWriteCalls& system_file_calls() {
    static const FileWriteCalls calls;
    return calls;
}

SafeFileWriter::SafeFileWriter(std::string destination, const FileWriteCalls& calls)
    : destination_(std::move(destination)), calls_(calls) {}

SafeFileWriter::~SafeFileWriter() { discard(); }

bool SafeFileWriter::open() {
    // Both cases are refused before any system call is made.
    if (destination_.empty()) return fail("cannot open for writing", ENOENT);
    if (destination_.back() == '/') return fail("cannot open for writing", EISDIR);
    return check_destination() && create_temporary();
}

bool SafeFileWriter::check_destination() {
    struct stat info {};
    // A symlinked destination is replaced through its target, so the link stays. When realpath
    // fails, the link's own path is kept, and stat below decides what happens.
    if (::lstat(destination_.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* target = ::realpath(destination_.c_str(), nullptr)) {
            destination_ = target;
            std::free(target);
        }
    }
    if (::stat(destination_.c_str(), &info) != 0) {
        if (errno == ENOENT) return true;  // a new file; a missing folder shows when it is created
        return fail("cannot open for writing", errno);
    }
    if (S_ISDIR(info.st_mode)) return fail("cannot open for writing", EISDIR);
    // Fifos, devices and sockets are refused with a message of their own, since no errno applies.
    if (!S_ISREG(info.st_mode)) {
        error_ = "cannot open for writing: not a regular file";
        return false;
    }
    // Rename needs only the folder's permission, so this check is what keeps a read-only file from
    // being replaced.
    if (::faccessat(AT_FDCWD, destination_.c_str(), W_OK, AT_EACCESS) != 0) {
        return fail("cannot open for writing", errno);
    }
    keep_mode_ = true;
    // The temporary gets these mode bits, so the file keeps its mode after the rename. A new file
    // keeps 0666 minus the umask.
    mode_ = info.st_mode & 07777;
    return true;
}

bool SafeFileWriter::create_temporary() {
    // For example, "maps/a.json" gives temporaries such as "maps/.a.json.saving-4242-k3x9q0ab".
    // The base name is cut to 160 bytes.
    const std::string prefix = folder_of(destination_) + "/." + base_of(destination_).substr(0, kLongestBaseInTemporaryName) +
                               ".saving-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string path = prefix + random_suffix();
        // O_EXCL never opens an existing file. EEXIST leads to a new suffix, up to 16 tries, and
        // any other error, such as a missing folder, stops at once.
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temporary_path_ = path;
            if (keep_mode_) ::fchmod(fd_, mode_);
            return true;
        }
        if (errno != EEXIST) return fail("cannot open for writing", errno);
    }
    return fail("cannot open for writing", EEXIST);
}

bool SafeFileWriter::write(std::string_view bytes) {
    if (fd_ < 0) return fail("write failed", EBADF);
    while (!bytes.empty()) {
        const ssize_t written = calls_.write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return fail("write failed", errno);
        // A write of zero bytes would repeat forever, so it counts as EIO.
        if (written == 0) return fail("write failed", EIO);
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool SafeFileWriter::commit() {
    if (fd_ < 0) return fail("write failed", EBADF);
    // The data is synced before the rename, so the new name never points to text that is not yet
    // on disk.
    if (calls_.sync(fd_) != 0) return fail("flush failed", errno);
    const int fd = fd_;
    // Cleared before close, so a failed close is not closed a second time by discard, which still
    // unlinks the temporary.
    fd_ = -1;
    if (::close(fd) != 0) return fail("flush failed", errno);
    if (::rename(temporary_path_.c_str(), destination_.c_str()) != 0) return fail("replacing the file failed", errno);
    // Cleared so that a later discard, for example from the destructor, unlinks nothing.
    temporary_path_.clear();
    sync_folder(folder_of(destination_));
    return true;
}

bool SafeFileWriter::fail(const std::string& what, int error_number) {
    error_ = what + ": " + std::error_code(error_number, std::generic_category()).message();
    discard();
    return false;
}

void SafeFileWriter::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_path_.empty()) ::unlink(temporary_path_.c_str());
    temporary_path_.clear();
}

SafeSaveResult save_file_safely(const std::string& destination, std::string_view text, const FileWriteCalls& calls) {
    SafeFileWriter writer(destination, calls);
    if (!writer.open()) return {SafeSaveResult::Kind::CannotOpen, writer.error()};
    // Failures in write and in commit are both reported as WriteFailed. A saved file comes with an
    // empty message.
    if (!writer.write(text) || !writer.commit()) return {SafeSaveResult::Kind::WriteFailed, writer.error()};
    return {SafeSaveResult::Kind::Saved, {}};
}

}  // namespace editor

#include "engine/files/safe_file_writer.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

#include "engine/files/file_identity.h"
#include "engine/files/file_lock.h"
#include "engine/files/path_pieces.h"
#include "engine/files/save_target.h"
#include "engine/files/temporary_file.h"

namespace engine {
namespace {

using Kind = SafeSaveResult::Kind;

SafeSaveResult failed(Kind kind, const std::string& what, int error_number) {
    return {kind, what + ": " + reason_of(error_number)};
}

bool write_all(const FileWriteCalls& calls, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = calls.write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the folder entry itself durable after a rename; a failure here does not
// undo the save, so it is not reported.
void sync_folder(const std::string& folder) {
    const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.is_open()) ::fsync(fd.get());
}

// A folder that takes no new file from us, or refuses to rename one over the file.
bool folder_refuses(int error_number) { return error_number == EACCES || error_number == EPERM; }
bool rename_refused(int error_number) { return folder_refuses(error_number) || error_number == EBUSY || error_number == EXDEV; }

bool disk_full(int error_number) { return error_number == ENOSPC || error_number == EDQUOT; }

// The one write that is not atomic (see the header for when it is used). Room for
// the whole text is reserved before the first byte is overwritten; where the file
// system cannot reserve, the write goes ahead unchecked. Another save into the
// same file waits for this one's lock, from before the reservation (another's
// truncation would give the room back) to after the flush, so that two saves
// never write and cut the file in turns.
SafeSaveResult write_in_place(const SaveTarget& target, std::string_view text, const FileWriteCalls& calls) {
    const int fd = target.existing.get();
    const WholeFileLock lock(fd);
    if (!text.empty() && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(text.size())) != 0) {
        if (disk_full(errno) || errno == EFBIG || errno == EIO) {
            return failed(Kind::WriteFailed, "write failed", errno);  // nothing overwritten yet
        }
    }
    if (::lseek(fd, 0, SEEK_SET) != 0 || !write_all(calls, fd, text) ||
        ::ftruncate(fd, static_cast<off_t>(text.size())) != 0) {
        return failed(Kind::WriteFailed, "write in place failed", errno);
    }
    if (calls.sync(fd) != 0) return failed(Kind::WriteFailed, "flush in place failed", errno);
    return {Kind::Saved, {}};
}

// Writes a new file beside the target and renames it over the target. Nothing
// when that cannot keep the file what it is and the file is there to be written
// in place instead; the new file is gone, and its room free, once this returns.
std::optional<SafeSaveResult> save_through_new_file(const SaveTarget& target, std::string_view text,
                                                    const FileWriteCalls& calls) {
    const bool in_place_possible = target.exists();
    TemporaryFile temporary;
    if (!temporary.create(target.folder, name_of(target.path), calls)) {
        if (in_place_possible && (folder_refuses(errno) || disk_full(errno))) return std::nullopt;
        return failed(Kind::CannotOpen, "cannot create a file in the folder " + target.folder, errno);
    }
    if (in_place_possible && !take_identity(target.existing.get(), target.info, temporary.fd())) return std::nullopt;
    if (!write_all(calls, temporary.fd(), text)) {
        // A disk without room for a second copy may still hold the text in the old
        // file's own room; the write in place reserves it first.
        if (in_place_possible && disk_full(errno)) return std::nullopt;
        return failed(Kind::WriteFailed, "write failed", errno);
    }
    if (calls.sync(temporary.fd()) != 0) return failed(Kind::WriteFailed, "flush failed", errno);
    if (!temporary.put_in_place(target.path)) {
        if (in_place_possible && rename_refused(errno)) return std::nullopt;
        return failed(Kind::WriteFailed, "replacing the file failed", errno);
    }
    sync_folder(target.folder);
    return SafeSaveResult{Kind::Saved, {}};
}

}  // namespace

ssize_t FileWriteCalls::write(int fd, const char* data, size_t size) const { return ::write(fd, data, size); }
int FileWriteCalls::sync(int fd) const { return ::fsync(fd); }
int FileWriteCalls::open_unnamed(const std::string& folder, mode_t mode) const {
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

const FileWriteCalls& system_file_calls() {
    static const FileWriteCalls calls;
    return calls;
}

SafeSaveResult save_file_safely(const std::string& destination, std::string_view text, const FileWriteCalls& calls) {
    SaveTarget target;
    std::string error;
    if (!find_save_target(destination, target, error)) return {Kind::CannotOpen, error};
    sweep_stale_temporaries(target.folder);
    // Other hard links would keep the old text if a new file took this name.
    if (target.exists() && target.info.st_nlink > 1) return write_in_place(target, text, calls);
    if (std::optional<SafeSaveResult> saved = save_through_new_file(target, text, calls)) return *saved;
    return write_in_place(target, text, calls);
}

}  // namespace engine

#pragma once
// Saving a file so that it stays the same file and is never left half written
// where that can be avoided.
//
// The safe way: the text goes to a new file in the destination's folder (an
// unnamed one where the file system allows it), which takes the old file's owner,
// group, mode and extended attributes (ACLs among them), is flushed to the disk
// and only then takes the destination's place. On any failure the destination is
// as it was and no new file is left behind.
//
// Writing in place cannot be atomic, so it is done only where the safe way
// cannot keep the file what it is, and only with the whole text in memory:
//   - the file has other hard links (a new file would leave them the old text);
//   - no file can be made in its folder (the folder is not writable for us, while
//     the file is);
//   - the new file cannot take the old one's owner, group or extended attributes
//     (we are not root and the file belongs to another user, say);
//   - the folder refuses the rename (a sticky folder, a file mounted over);
//   - the disk has no room for a new file, or for a second copy of the text.
// Room for the whole text is reserved first (fallocate), so that a full disk is
// found while the old file is still whole. Saves into one file at once (other
// processes, or other opens of it) take turns at writing it in place: each holds
// a lock on the file from the reservation to the flush, so the file ends whole,
// as the last of them wrote it. A save through a new file needs no turn: its
// rename puts one whole file in the place of another, and a save in place that
// opened the old file meanwhile writes what the name no longer shows, as if it
// had come first. Left unguarded: an input/output error or a kill while the bytes
// are written; file systems that cannot reserve (without fallocate, or
// copy-on-write ones, where reserving does not promise room for overwriting);
// programs that write the file without asking for its lock, and file systems
// without such locks. A save waits for as long as another program holds a lock
// on the file.
//
// A destination that is a symbolic link is followed, link chains too: the link
// stays, and the file it names is written, or created when missing.
#include <string>
#include <string_view>
#include <sys/types.h>

namespace engine {

// The calls a save makes that tests replace: to make a write or a flush fail, to
// stop a save half way, or to stand in for a file system without unnamed files.
// The default makes the system calls.
class FileWriteCalls {
public:
    virtual ~FileWriteCalls() = default;
    virtual ssize_t write(int fd, const char* data, size_t size) const;  // as ::write, errno on failure
    virtual int sync(int fd) const;                                        // as ::fsync, errno on failure
    // An unnamed file in the folder, as ::open(folder, O_TMPFILE | O_WRONLY, mode).
    virtual int open_unnamed(const std::string& folder, mode_t mode) const;
};

const FileWriteCalls& system_file_calls();

struct SafeSaveResult {
    enum class Kind {
        Saved,
        CannotOpen,   // nothing was written, where creating or emptying the destination
                      // would fail too: the error names the file or the folder at fault
        WriteFailed,  // writing, flushing or replacing failed; the old file is whole unless
                      // the error says the file was being written in place
    };
    Kind kind = Kind::Saved;
    std::string error;  // CannotOpen, WriteFailed: the reason, e.g. "write failed: No space left on device"
};

SafeSaveResult save_file_safely(const std::string& destination, std::string_view text,
                                const FileWriteCalls& calls = system_file_calls());

}  // namespace engine

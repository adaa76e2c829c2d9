#pragma once
// Saving a file without ever damaging the one it replaces.
//
// The bytes go to a temporary file in the destination's folder; only when they
// are all written, flushed to the disk and the file is closed does a rename put
// the temporary file in the destination's place. On any failure the temporary
// file is removed and the destination stays as it was.
#include <string>
#include <string_view>
#include <sys/types.h>

namespace editor {

// The calls made on the temporary file's descriptor. Tests derive from it to make
// a write or a flush fail on demand; the default makes the system calls.
class FileWriteCalls {
public:
    virtual ~FileWriteCalls() = default;
    virtual ssize_t write(int fd, const char* data, size_t size) const;  // as ::write, errno on failure
    virtual int sync(int fd) const;                                        // as ::fsync, errno on failure
};

const FileWriteCalls& system_file_calls();

struct SafeSaveResult {
    enum class Kind {
        Saved,
        CannotOpen,   // nothing was written: the destination is a folder, not a regular
                      // file, not writable, or its folder is missing or not writable
        WriteFailed,  // writing, flushing or replacing failed: the destination is untouched
    };
    Kind kind = Kind::Saved;
    std::string error;  // CannotOpen, WriteFailed: the reason, e.g. "write failed: No space left on device"
};

// Write-then-commit file object: open(), write() any number of times, commit().
// A writer destroyed before a successful commit removes its temporary file.
class SafeFileWriter {
public:
    explicit SafeFileWriter(std::string destination, const FileWriteCalls& calls = system_file_calls());
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    bool open();                       // creates the temporary file beside the destination
    bool write(std::string_view bytes);
    bool commit();                     // flushes, closes and renames over the destination
    const std::string& error() const { return error_; }

private:
    bool check_destination();
    bool create_temporary();
    bool fail(const std::string& what, int error_number);
    void discard();

    std::string destination_;  // a symbolic link is followed to the file it names
    const FileWriteCalls& calls_;
    std::string temporary_path_;
    int fd_ = -1;
    bool keep_mode_ = false;  // the destination exists: the new file takes its permissions
    mode_t mode_ = 0;
    std::string error_;
};

// The whole save in one call.
SafeSaveResult save_file_safely(const std::string& destination, std::string_view text,
                                const FileWriteCalls& calls = system_file_calls());

}  // namespace editor

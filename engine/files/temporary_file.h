#pragma once
// The new file of a save, made in the destination's folder, until it takes the
// destination's place.
//
// Where the file system allows it, the file has no name at all until it is
// complete (O_TMPFILE), so a process killed meanwhile leaves nothing behind.
// Elsewhere it is named ".NAME.saving.HOST.PID.RANDOM" and holds a lock for as
// long as its process lives: a later save into the folder removes such files
// whose lock is free (their process is gone), and only those of its own host, as
// a lock may not reach across machines on a network file system.
#include <string>

#include "engine/files/file_descriptor.h"
#include "engine/files/safe_file_writer.h"

namespace engine {

class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();  // removes a file that has not taken its place

    // Makes the file in `folder` (mode 0666 less the umask, as a new file gets);
    // false with errno set when the folder takes no new file.
    bool create(const std::string& folder, const std::string& destination_name, const FileWriteCalls& calls);
    int fd() const { return file_.get(); }

    // Puts the file at `destination`, replacing what is there; false with errno set.
    bool put_in_place(const std::string& destination);

private:
    bool create_named();
    bool link_under_a_name();

    FileDescriptor file_;
    std::string folder_;
    std::string destination_name_;
    std::string named_path_;  // empty while the file has no name, and once it is in place
};

// Removes the files of saves into `folder` whose process is gone.
void sweep_stale_temporaries(const std::string& folder);

// The name a save's file gets, and whether a name is one of this host's.
std::string temporary_name(const std::string& destination_name);
bool is_temporary_name(const std::string& name);

}  // namespace engine

#pragma once
// Where a save writes, and the file that is there now.
#include <string>
#include <sys/stat.h>

#include "engine/files/file_descriptor.h"

namespace engine {

struct SaveTarget {
    std::string path;                // the file to write: the destination with symbolic links followed
    std::string folder;              // the folder that holds `path`
    FileDescriptor existing;         // the file there now, open for writing (not emptied); closed when there is none
    struct stat info {};             // the existing file's owner, group, mode and links

    bool exists() const { return existing.is_open(); }
};

// Fills `target`, or says why a plain save (create or empty the destination, then
// write) would fail on the file itself: it is a folder, not a regular file, or not
// writable. A missing file is no failure here; whether its folder takes a new file
// shows when one is made there.
bool find_save_target(const std::string& destination, SaveTarget& target, std::string& error);

// The system's text for an error number.
std::string reason_of(int error_number);

}  // namespace engine

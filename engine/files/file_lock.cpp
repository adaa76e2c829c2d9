#include "engine/files/file_lock.h"

#include <cerrno>
#include <fcntl.h>

namespace engine {
namespace {

// From the first byte to the end, and past it: a file that grows stays covered.
int lock_whole(int fd, int command, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, command, &lock);
}

}  // namespace

bool try_lock_whole_file(int fd) { return lock_whole(fd, F_OFD_SETLK, F_WRLCK) == 0; }

WholeFileLock::WholeFileLock(int fd) {
    while (lock_whole(fd, F_OFD_SETLKW, F_WRLCK) != 0) {
        if (errno != EINTR) return;
    }
    fd_ = fd;
}

WholeFileLock::~WholeFileLock() {
    if (fd_ >= 0) lock_whole(fd_, F_OFD_SETLK, F_UNLCK);
}

}  // namespace engine

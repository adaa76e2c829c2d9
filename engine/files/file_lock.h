#pragma once
// Write locks on a whole file, held by one open file (an open file description)
// rather than by the process: two opens of one file exclude each other even in
// one process, the lock follows the open file across a fork, and the kernel
// drops it when the open file's last descriptor is closed, a killed process's too.
// The locks are advisory: they keep out only those who ask for them.

namespace engine {

// Takes the lock at once; false, with errno EAGAIN or EACCES, while another open
// file holds a lock on the file, or with another errno where there are no locks.
bool try_lock_whole_file(int fd);

// Holds the lock on the file behind `fd` from its making to its end, first waiting
// for as long as another open file holds a lock on the file. Where the file
// system has no such locks, it holds nothing and what it guards goes ahead as it
// would without.
class WholeFileLock {
public:
    explicit WholeFileLock(int fd);
    ~WholeFileLock();
    WholeFileLock(const WholeFileLock&) = delete;
    WholeFileLock& operator=(const WholeFileLock&) = delete;

private:
    int fd_ = -1;  // the locked file; -1 when no lock is held
};

}  // namespace engine

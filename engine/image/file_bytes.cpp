#include "engine/image/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads until `buffer` is full or the file ends; returns the count read, or -1 on an error.
long long read_fully(int fd, std::vector<unsigned char>& buffer) {
    size_t filled = 0;
    while (filled < buffer.size()) {
        ssize_t got = ::read(fd, buffer.data() + filled, buffer.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    return static_cast<long long>(filled);
}

}  // namespace

std::optional<std::vector<unsigned char>> read_file_bytes(const std::string& path, unsigned long long max_bytes,
                                                          std::string& why) {
    // Non-blocking, so that a named pipe cannot hold the caller before fstat turns it away.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        why = std::string("cannot open file: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        why = S_ISDIR(info.st_mode) ? "is a folder, not a file" : "not a regular file";
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(info.st_size) > max_bytes) {
        why = "file is larger than " + std::to_string(max_bytes / (1024 * 1024)) + " MB";
        return std::nullopt;
    }
    // One byte more than the size seen, to notice a file that grew in the meantime.
    std::vector<unsigned char> bytes(static_cast<size_t>(info.st_size) + 1);
    long long count = read_fully(file.get(), bytes);
    if (count < 0) {
        why = std::string("cannot read file: ") + std::strerror(errno);
        return std::nullopt;
    }
    if (count > info.st_size) {
        why = "file changed while being read";
        return std::nullopt;
    }
    bytes.resize(static_cast<size_t>(count));
    return bytes;
}

}  // namespace engine

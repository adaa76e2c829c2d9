/*
 * Reads a whole regular file into a string, turning away folders, pipes, devices, files over a
 * size cap and files too large for the memory the caller can spare. It opens the file once and
 * checks the fstat result before reading. It reads one byte past the size it saw. It then stats
 * the same descriptor again, so a file that changed during the read is refused rather than
 * returned half old and half new.
 */
#include "engine/files/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "engine/files/file_descriptor.h"

namespace engine {
namespace {

// Reads until `buffer` is full or the file ends; returns the count read, or -1 on an error.
long long read_fully(int fd, std::string& buffer) {
    size_t filled = 0;
    while (filled < buffer.size()) {
        ssize_t got = ::read(fd, buffer.data() + filled, buffer.size() - filled);
        // A signal that interrupts the read before any byte arrives only restarts it.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    return static_cast<long long>(filled);
}

constexpr unsigned long long kMiB = 1024 * 1024;

// Whole MiB, rounded up.
std::string megabytes(unsigned long long bytes) { return std::to_string(bytes / kMiB + (bytes % kMiB != 0)); }

// Exact GiB or MiB when the limit divides evenly, bytes otherwise: 2147483648 gives "2 GiB",
// 1610612736 gives "1536 MiB".
std::string size_text(unsigned long long bytes) {
    constexpr unsigned long long kGiB = 1024 * kMiB;
    if (bytes >= kGiB && bytes % kGiB == 0) return std::to_string(bytes / kGiB) + " GiB";
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// A rewrite that keeps the same size is caught only through the nanosecond modification time.
bool same_state(const struct stat& before, const struct stat& after) {
    return before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
           before.st_mtim.tv_nsec == after.st_mtim.tv_nsec;
}

}  // namespace

std::optional<std::string> read_file_bytes(const std::string& path, unsigned long long max_bytes, std::string& why,
                                           unsigned long long memory_to_spare) {
    // Non-blocking, so that a named pipe cannot hold the caller before fstat turns it away.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        why = std::string("cannot open: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat before {};
    if (::fstat(file.get(), &before) != 0) {
        why = std::string("cannot read: ") + std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(before.st_mode)) {
        why = S_ISDIR(before.st_mode) ? "is a folder, not a file" : "not a regular file";
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(before.st_size) > max_bytes) {
        why = "larger than " + size_text(max_bytes);
        return std::nullopt;
    }
    const auto size = static_cast<unsigned long long>(before.st_size);
    // Refused at equality too, because the buffer takes size + 1 bytes: with 10 MiB to spare, a 10
    // MiB file is turned away and the message asks for 11 MB.
    if (size >= memory_to_spare) {
        why = "too large to read: it needs about " + megabytes(size + 1) + " MB of memory; " +
              std::to_string(memory_to_spare / kMiB) + " MB can be spared for it";
        return std::nullopt;
    }
    // One byte more than the size seen, to notice a file that grew in the meantime.
    std::string bytes;
    try {
        bytes.resize(static_cast<size_t>(size) + 1);
    } catch (const std::bad_alloc&) {
        why = "not enough memory to read it";
        return std::nullopt;
    }
    const long long count = read_fully(file.get(), bytes);
    if (count < 0) {
        why = std::string("cannot read: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat after {};
    // count equals the old size only when the spare byte stayed unfilled; a grown file reads size
    // + 1, and a shrunk one stops short.
    if (count != before.st_size || ::fstat(file.get(), &after) != 0 || !same_state(before, after)) {
        why = "changed while being read";
        return std::nullopt;
    }
    // Drops the spare byte, leaving exactly the size seen.
    bytes.resize(static_cast<size_t>(count));
    return bytes;
}

}  // namespace engine

#pragma once
// Stand-ins for the calls a save makes: a write that gives out after so many
// bytes, and a file system without unnamed files.
#include <cerrno>
#include <functional>
#include <string>

#include "engine/files/safe_file_writer.h"

namespace test_support {

// Writes the first `accepted` bytes, then answers every further write with `past_limit()`.
class WriteLimit : public engine::FileWriteCalls {
public:
    WriteLimit(size_t accepted, std::function<ssize_t()> past_limit) : left_(accepted), past_limit_(std::move(past_limit)) {}
    ssize_t write(int fd, const char* data, size_t size) const override {
        if (left_ == 0) return past_limit_();
        const size_t now = std::min(size, left_);
        left_ -= now;
        return FileWriteCalls::write(fd, data, now);
    }

private:
    mutable size_t left_;
    std::function<ssize_t()> past_limit_;
};

// Writes only `accepted` bytes, then fails with `error_number`.
class WriteFailsAfter : public WriteLimit {
public:
    WriteFailsAfter(size_t accepted, int error_number)
        : WriteLimit(accepted, [error_number] {
              errno = error_number;
              return ssize_t{-1};
          }) {}
};

// A file system that has no unnamed files (no O_TMPFILE): a save's new file then
// gets a name in the folder.
template <typename Calls = engine::FileWriteCalls>
class WithoutUnnamedFiles : public Calls {
public:
    using Calls::Calls;
    int open_unnamed(const std::string&, mode_t) const override {
        errno = EOPNOTSUPP;
        return -1;
    }
};

}  // namespace test_support

#pragma once
// Reading a user's whole file into memory: pictures and map files alike.
#include <climits>
#include <optional>
#include <string>

namespace engine {

// The file's bytes, or nothing, with a short reason in `why`, when it cannot be opened, is a
// folder or not a regular file (a pipe or a device, turned away without waiting on it), holds
// more than `max_bytes`, needs more memory than `memory_to_spare` or than can be had, cannot be
// read, or changed while it was read (it grew, shrank or was written meanwhile: the bytes would
// be neither the old file nor the new one).
std::optional<std::string> read_file_bytes(const std::string& path, unsigned long long max_bytes, std::string& why,
                                           unsigned long long memory_to_spare = ULLONG_MAX);

}  // namespace engine

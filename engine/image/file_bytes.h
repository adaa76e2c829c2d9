#pragma once
// Reading a whole regular file into memory, refusing anything larger than a limit.
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The file's bytes, or nothing (with a short reason in `why`) when it cannot be opened, is not a
// regular file (a folder, a pipe, a device), holds more than `max_bytes`, or cannot be read.
std::optional<std::vector<unsigned char>> read_file_bytes(const std::string& path, unsigned long long max_bytes,
                                                          std::string& why);

}  // namespace engine

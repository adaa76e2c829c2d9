/*
 * Words the refusal of a map that passes its memory limit, counting only what a part of the file
 * has cost so far.
 */
#include "editor/files/format/map_memory.h"

#include <cmath>

namespace editor {

namespace {

uint64_t megabytes_up(double bytes) { return static_cast<uint64_t>(std::ceil(bytes / (1 << 20))); }

}  // namespace

std::string too_large_reason(uint64_t need, uint64_t limit, uint64_t read, uint64_t size) {
    // Scales `need` by `size` over `read`, with a `read` of 0 counted as 1, and never goes below
    // `need`. For example, need 2^30 with read 100 and size 400 gives about 4096 MB.
    const double whole = static_cast<double>(need) * static_cast<double>(size) / static_cast<double>(std::max<uint64_t>(read, 1));
    return "too large: the map needs about " + std::to_string(megabytes_up(std::max(whole, static_cast<double>(need)))) +
           " MB of memory; " + std::to_string(limit / (1 << 20)) + " MB can be spared for it";
}

}  // namespace editor

#pragma once
// How much memory the machine can still give the process.
#include <cstdint>

namespace engine {

// The bytes that new allocations can take without the machine swapping or running
// out: the kernel's estimate, MemAvailable in /proc/meminfo (free memory and the
// caches it can drop, with what other programs hold already taken off). Where that
// cannot be read, the physical memory (sysconf). 0 when neither is known.
uint64_t available_memory();

}  // namespace engine

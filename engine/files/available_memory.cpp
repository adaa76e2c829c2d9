/*
 * Reports how many bytes of memory are available. It prefers the kernel's MemAvailable figure,
 * falls back to total physical memory, and returns 0 when neither can be read.
 */
#include "engine/files/available_memory.h"

#include <unistd.h>

#include <cstdio>

namespace engine {

namespace {

// MemAvailable in bytes, or 0 when it cannot be read.
uint64_t kernel_available() {
    std::FILE* file = std::fopen("/proc/meminfo", "r");
    if (!file) return 0;
    char line[256];
    unsigned long long kib = 0;
    while (std::fgets(line, sizeof line, file)) {
        // The search stops at the first matching line. If no line matches, kib stays 0 and the
        // caller falls back.
        if (std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1) break;
    }
    std::fclose(file);
    return static_cast<uint64_t>(kib) * 1024;
}

uint64_t physical_memory() {
    const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGESIZE);
    // sysconf returns -1 on failure, and that case gives 0 here.
    return pages > 0 && page > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(page) : 0;
}

}  // namespace

uint64_t available_memory() {
    const uint64_t available = kernel_available();
    return available != 0 ? available : physical_memory();
}

}  // namespace engine

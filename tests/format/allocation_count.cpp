/*
 * Replaces the global operator new and delete so each block they handle is counted by its usable
 * size, keeping the bytes held now and the highest total since the peak was last restarted.
 */
#include "format/allocation_count.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> bytes_now{0};
std::atomic<size_t> bytes_peak{0};

void count_in(void* block) {
    const size_t now = bytes_now += malloc_usable_size(block);
    size_t peak = bytes_peak.load();
    // Raises the peak only while this total exceeds it; a failed exchange reloads the peak and
    // retries.
    while (now > peak && !bytes_peak.compare_exchange_weak(peak, now)) {
    }
}

}  // namespace

void* operator new(size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) throw std::bad_alloc();
    count_in(block);
    return block;
}
void operator delete(void* block) noexcept {
    if (!block) return;
    bytes_now -= malloc_usable_size(block);
    std::free(block);
}
void operator delete(void* block, size_t) noexcept { operator delete(block); }

namespace test_support {

size_t bytes_allocated_now() { return bytes_now; }
void restart_allocation_peak() { bytes_peak = bytes_now.load(); }
size_t allocation_peak() { return bytes_peak; }

}  // namespace test_support

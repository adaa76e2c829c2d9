/*
 * Replaces the global operator new and delete for the whole test program, so that while a
 * LargeAllocationsFail lives, any request above its limit throws std::bad_alloc; all threads share
 * the one atomic limit.
 */
#include "files/allocation_limit.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {
// SIZE_MAX means that no size is refused.
std::atomic<size_t> refuse_above{SIZE_MAX};
}  // namespace

void* operator new(size_t size) {
    if (size > refuse_above.load()) throw std::bad_alloc();
    // A zero-byte request asks malloc for one byte, so that it still gets a block of its own.
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }

namespace test_support {

LargeAllocationsFail::LargeAllocationsFail(size_t limit) { refuse_above = limit; }
// This resets to no limit rather than to any earlier limit, so nested objects do not restore the
// outer one.
LargeAllocationsFail::~LargeAllocationsFail() { refuse_above = SIZE_MAX; }

}  // namespace test_support

#pragma once
// This test program's allocations through operator new, counted as they come and
// go (allocation_count.cpp replaces the global operator new and delete; kept in
// a file of its own, so that the compiler never sees them inlined into callers).
#include <cstddef>

namespace test_support {

size_t bytes_allocated_now();
// Starts a new peak at what is allocated now.
void restart_allocation_peak();
size_t allocation_peak();

}  // namespace test_support

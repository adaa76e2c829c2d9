#pragma once
// Makes this test program's allocations through operator new fail above a size
// (allocation_limit.cpp replaces the global operator new and delete; kept in a
// file of its own, so that the compiler never sees them inlined into callers).
#include <cstddef>

namespace test_support {

// While it lives, a block larger than `limit` bytes is refused with std::bad_alloc.
class LargeAllocationsFail {
public:
    explicit LargeAllocationsFail(size_t limit);
    ~LargeAllocationsFail();
    LargeAllocationsFail(const LargeAllocationsFail&) = delete;
    LargeAllocationsFail& operator=(const LargeAllocationsFail&) = delete;
};

}  // namespace test_support

#pragma once
// Out-of-memory for tests: the scene3d test program replaces the global operator new, and while
// a FailLargeAllocations lives, every request of at least `bytes` bytes throws std::bad_alloc
// (or answers null in its nothrow form), as when memory runs out for a large list. It also
// remembers the largest request, so a test can see what a reader asked for.
#include <cstddef>

namespace kiln::test {

// The largest single request since the last ResetLargestAllocation.
size_t LargestAllocation();
void ResetLargestAllocation();

class FailLargeAllocations {
public:
    explicit FailLargeAllocations(size_t bytes);
    ~FailLargeAllocations();
    FailLargeAllocations(const FailLargeAllocations&) = delete;
    FailLargeAllocations& operator=(const FailLargeAllocations&) = delete;

private:
    size_t previous_;
};

} // namespace kiln::test

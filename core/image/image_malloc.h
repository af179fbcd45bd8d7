#pragma once
// The allocator of every pixel buffer. A failure answers null and is remembered in a
// process-wide flag, so that callers can keep drawing on their 1 x 1 fallback and the program
// can still learn that memory ran short.
#include <cstdint>

namespace kiln {

// A block of bytes from the C allocator (release it with free), or null; sizes beyond what
// an object can have are refused. A tile's block comes from the tile reserve when it has one.
void* NImageMalloc(uint64_t bytes);
// True once any pixel allocation has failed since start-up; never cleared.
bool NImageMallocFailed();
// How many pixel allocations have failed since start-up: an operation whose steps cannot
// report a failed tile compares it before and after.
uint64_t NImageMallocFailures();
// Test hook: after the next `after` allocations, count allocations fail as if memory had run out.
void NImageMallocFailNext(int count, int after = 0);

// Tells whether a pixel allocation failed while it lived, for work whose steps drop a tile they
// cannot allocate without saying so: built aside, such work is thrown away instead of kept.
class CAllocationWatch {
public:
    bool Failed() const { return NImageMallocFailures() != m_start; }

private:
    uint64_t m_start = NImageMallocFailures();
};

} // namespace kiln

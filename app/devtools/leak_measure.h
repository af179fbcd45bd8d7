#pragma once
// How much memory this process can still take: blocks of 10 MB, then, when asked for the fine
// figure, of 1 MB, each filled so the pages are really there, until an allocation fails or the
// next block would pass the memory the system says is available. Stopping there matters on
// Linux: with overcommit the allocations would go on succeeding and the kernel's OOM killer would
// end the program, and its unsaved pages with it. The blocks are released before returning.
#include <cstdint>

namespace kiln {

// In MB (10^6 bytes): a multiple of 10 without fine.
int64_t MeasureLeak(bool fine, uint64_t availableBytes);

// The smaller of the available physical memory and the address space left; 0 when the system
// does not tell.
uint64_t LeakLimit();

} // namespace kiln

/*
 * Serves pixel buffers from the tile reserve first, then from malloc, and records each failure in
 * atomics shared by the process. Injected failures are taken before either source and counted like
 * real ones.
 */
#include "core/image/image_malloc.h"

#include "core/image/tile_reserve.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <limits>

namespace kiln {

namespace {
std::atomic<bool> gFailed{false};
std::atomic<uint64_t> gFailures{0};
std::atomic<int> gFailNext{0};
std::atomic<int> gSucceedFirst{0};

bool TakeInjectedFailure() {
    int s = gSucceedFirst.load();
    // A failed exchange reloads s, so concurrent allocations each use up one count.
    while (s > 0)
        if (gSucceedFirst.compare_exchange_weak(s, s - 1)) return false;
    int n = gFailNext.load();
    while (n > 0)
        if (gFailNext.compare_exchange_weak(n, n - 1)) return true;
    return false;
}
} // namespace

void* NImageMalloc(uint64_t bytes) {
    void* p = nullptr;
    // No object can be larger than PTRDIFF_MAX bytes, so larger requests fail without asking.
    if (!TakeInjectedFailure() && bytes <= uint64_t(std::numeric_limits<ptrdiff_t>::max())) {
        p = TakeReservedTile(size_t(bytes));
        if (!p) p = std::malloc(size_t(bytes));
    }
    if (!p) {
        gFailed = true;
        ++gFailures;
    }
    return p;
}

bool NImageMallocFailed() {
    return gFailed;
}

uint64_t NImageMallocFailures() {
    return gFailures;
}

void NImageMallocFailNext(int count, int after) {
    // Stored before gFailNext so that another thread cannot meet the new failure count without the
    // passes; with after 2 and count 1, the third allocation fails.
    gSucceedFirst = after;
    gFailNext = count;
}

} // namespace kiln

#include "core/image/image_malloc.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <limits>

namespace kiln {

namespace {
std::atomic<bool> gFailed{false};
std::atomic<int> gFailNext{0};

bool TakeInjectedFailure() {
    int n = gFailNext.load();
    while (n > 0)
        if (gFailNext.compare_exchange_weak(n, n - 1)) return true;
    return false;
}
} // namespace

void* NImageMalloc(uint64_t bytes) {
    void* p = nullptr;
    // No object can be larger than PTRDIFF_MAX bytes, so larger requests fail without asking.
    if (!TakeInjectedFailure() && bytes <= uint64_t(std::numeric_limits<ptrdiff_t>::max()))
        p = std::malloc(size_t(bytes));
    if (!p) gFailed = true;
    return p;
}

bool NImageMallocFailed() {
    return gFailed;
}

void NImageMallocFailNext(int count) {
    gFailNext = count;
}

} // namespace kiln

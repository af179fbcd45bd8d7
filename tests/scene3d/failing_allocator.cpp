/*
 * Replaces the program's global operator new and delete so that tests can watch and refuse
 * allocations. Each request is noted in g_largest and compared with g_failFrom, which a
 * FailLargeAllocations object lowers for its lifetime.
 */
#include "scene3d/failing_allocator.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// SIZE_MAX lets ordinary requests through to malloc. This one is not atomic, so change it only
// while no other thread allocates.
size_t g_failFrom = SIZE_MAX;
std::atomic<size_t> g_largest{0};

void Note(size_t n) {
    size_t seen = g_largest.load();
    // A failed exchange reloads seen, so the loop ends once n is stored or another thread has
    // noted something as large.
    while (n > seen && !g_largest.compare_exchange_weak(seen, n)) {
    }
}

} // namespace

namespace kiln::test {

size_t LargestAllocation() {
    return g_largest.load();
}

void ResetLargestAllocation() {
    g_largest = 0;
}

// Keeping the earlier limit lets scopes nest, each restoring the one around it.
FailLargeAllocations::FailLargeAllocations(size_t bytes) : previous_(g_failFrom) {
    g_failFrom = bytes;
}

FailLargeAllocations::~FailLargeAllocations() {
    g_failFrom = previous_;
}

} // namespace kiln::test

// Every form allocates with malloc and frees with free, so the pairs match whichever form a
// library uses.
void* operator new(size_t n) {
    Note(n);
    if (n < g_failFrom) {
        // malloc(0) may answer null, which would look like exhausted memory, so an empty request
        // asks for one byte.
        if (void* p = std::malloc(n ? n : 1)) return p;
    }
    throw std::bad_alloc();
}

void* operator new[](size_t n) {
    return ::operator new(n);
}

void* operator new(size_t n, const std::nothrow_t&) noexcept {
    Note(n);
    return n < g_failFrom ? std::malloc(n ? n : 1) : nullptr;
}

void* operator new[](size_t n, const std::nothrow_t& tag) noexcept {
    return ::operator new(n, tag);
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete[](void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

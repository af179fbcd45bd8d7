#pragma once
// Runs job(i, slot) for every i in 0..n-1 on the worker pool as one batch of lanes, each lane
// taking the next index from a shared counter until none is left. Work of uneven cost then
// never waits at the barrier the runner puts after every 12 items, and the pool is handed one
// batch instead of n / 12. The slot is the lane's, for per-slot buffers. Serially (the
// multithreading switch off, or inside a pool job) the first lane takes every index in order.
#include "core/base/parallel.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace kiln {

// Fewer than serialBelow indices run serially on the calling thread: waking the pool costs more
// than a little work.
template <class Job> void RunLanes(size_t n, Job&& job, size_t serialBelow = 2) {
    if (n == 0) return;
    struct TLanes {
        std::atomic<size_t> next{0};
        size_t n;
        std::remove_reference_t<Job>* job;
    } lanes;
    lanes.n = n;
    lanes.job = &job;
    const auto lane = [](void* param) {
        int slot = 0, batch = 0, sequence = 0;
        auto* shared = static_cast<TLanes*>(GetParallelFuncParam(param, slot, batch, sequence));
        for (size_t i = shared->next.fetch_add(1); i < shared->n; i = shared->next.fetch_add(1))
            (*shared->job)(i, slot);
    };
    std::vector<void*> items(n < serialBelow ? 1 : std::min(n, size_t(kParallelBatchSize)), &lanes);
    if (n < serialBelow)
        NSerialRun(lane, items, nullptr);
    else
        NRun(lane, items, nullptr);
}

} // namespace kiln

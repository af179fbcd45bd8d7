// NRun of 4000 empty items on the persistent pool, against the reference of starting one
// thread per item in batches of 12 and joining each batch; the gap is pure hand-off cost.
#include "core/base/parallel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

constexpr int kItems = 4000;

void EmptyItem(void*) {}

std::vector<void*> EmptyItems() {
    return std::vector<void*>(kItems, nullptr);
}

// The reference: a fresh thread per item, 12 at a time, each batch joined before the next,
// with the same records as NRun.
void ThreadPerItemRun(kiln::TParallelFunc worker, std::vector<void*>& items) {
    const int n = static_cast<int>(items.size());
    kiln::TParallelFuncParam records[kiln::kParallelBatchSize];
    std::vector<std::thread> batch;
    for (int first = 0; first < n; first += kiln::kParallelBatchSize) {
        const int count = std::min(kiln::kParallelBatchSize, n - first);
        for (int s = 0; s < count; ++s) {
            records[s] = {s, kiln::kParallelBatchSize, 1000000 + first + s, items[first + s]};
            batch.emplace_back(worker, &records[s]);
        }
        for (std::thread& t : batch) t.join();
        batch.clear();
    }
}

void BM_NRunOnPool(benchmark::State& state) {
    kiln::NSetMultiThread(true);
    std::vector<void*> items = EmptyItems();
    for (auto _ : state) kiln::NRun(&EmptyItem, items, nullptr);
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_NRunOnPool)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ThreadPerItem(benchmark::State& state) {
    std::vector<void*> items = EmptyItems();
    for (auto _ : state) ThreadPerItemRun(&EmptyItem, items);
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ThreadPerItem)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

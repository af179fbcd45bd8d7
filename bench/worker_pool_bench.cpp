// The drawing pool's hand-off: a run of n items of a fixed amount of work (none, or about 50 us
// on one core) through the parallel runner, timed beside the same items run one after another
// on the calling thread, on a std::thread per item (in batches of 12, as the runner batches),
// and, where the compiler has OpenMP, as a parallel loop on OpenMP's own pool. With no work the
// figure is the hand-off alone. The OpenMP loop is timed after the others, not between them: its
// idle threads spin for a while after each loop and would slow whatever ran next.
// busy_ is the processor time of the whole process per run of ours, which shows a pool that
// keeps threads awake (spinning) for nothing.
#include "core/base/parallel.h"
#include "elapsed.h"
#include "percentile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <time.h>
#include <vector>

#ifdef _OPENMP
#include <omp.h>
#endif

namespace kiln {
namespace {

using Clock = std::chrono::steady_clock;

// A chain of dependent multiplies the compiler cannot shorten; its length is calibrated once.
uint64_t Spin(uint64_t rounds, uint64_t seed) {
    uint64_t x = seed | 1;
    for (uint64_t i = 0; i < rounds; ++i) x = x * 6364136223846793005ull + 1442695040888963407ull;
    return x;
}

// The rounds that take about 50 us on one core of this machine (the fastest of several tries,
// so other load does not shorten the items).
uint64_t RoundsFor50us() {
    static const uint64_t rounds = [] {
        constexpr uint64_t kTrial = 1 << 20;
        double best = 1e9;
        for (int i = 0; i < 20; ++i) {
            const auto t0 = Clock::now();
            benchmark::DoNotOptimize(Spin(kTrial, uint64_t(i)));
            best = std::min(best, bench::Since(t0));
        }
        return uint64_t(double(kTrial) * 0.05 / best);
    }();
    return rounds;
}

struct TItem {
    uint64_t rounds;
    uint64_t result = 0;
};

void RunItem(TItem& item) {
    item.result = Spin(item.rounds, reinterpret_cast<uintptr_t>(&item));
}

void RunnerItem(void* param) {
    int slot, batchSize, sequence;
    RunItem(*static_cast<TItem*>(GetParallelFuncParam(param, slot, batchSize, sequence)));
}

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

void Ours(std::vector<TItem>& items) {
    std::vector<void*> list;
    for (TItem& item : items) list.push_back(&item);
    NRun(&RunnerItem, list, nullptr);
}

void OnCaller(std::vector<TItem>& items) {
    for (TItem& item : items) RunItem(item);
}

void ThreadPerItem(std::vector<TItem>& items) {
    for (size_t first = 0; first < items.size(); first += kParallelBatchSize) {
        std::vector<std::thread> threads;
        const size_t end = std::min(items.size(), first + kParallelBatchSize);
        for (size_t i = first; i < end; ++i) threads.emplace_back([&item = items[i]] { RunItem(item); });
        for (std::thread& thread : threads) thread.join();
    }
}

#ifdef _OPENMP
void OpenMpLoop(std::vector<TItem>& items) {
    const int n = int(items.size());
#pragma omp parallel for schedule(dynamic, 1) num_threads(std::min(n, kParallelBatchSize))
    for (int i = 0; i < n; ++i) RunItem(items[i]);
}
#endif

template <class Run> double TimeUs(Run run, std::vector<TItem>& items) {
    const auto t0 = Clock::now();
    run(items);
    return bench::Since(t0) * 1e3;
}

void BM_PoolHandOff(benchmark::State& state) {
    const int n = int(state.range(0));
    const bool work = state.range(1) != 0;
    std::vector<TItem> items(size_t(n), TItem{work ? RoundsFor50us() : 0});
    NSetMultiThread(true);
    std::vector<double> ours, caller, threads, busy;
    Ours(items); // the pool's threads start on first use
    for (auto _ : state) {
        caller.push_back(TimeUs(OnCaller, items));
        threads.push_back(TimeUs(ThreadPerItem, items));
        const double cpu0 = ProcessCpuMs();
        const double us = TimeUs(Ours, items);
        busy.push_back((ProcessCpuMs() - cpu0) * 1e3);
        ours.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
    const double p50 = bench::Percentile(ours, 0.5);
    state.counters["ours_p50_us"] = p50;
    state.counters["ours_p99_us"] = bench::Percentile(ours, 0.99);
    state.counters["busy_p50_us"] = bench::Percentile(busy, 0.5);
    state.counters["caller_p50_us"] = bench::Percentile(caller, 0.5);
    state.counters["threads_p50_us"] = bench::Percentile(threads, 0.5);
    state.counters["ours/caller"] = p50 / bench::Percentile(caller, 0.5);
    state.counters["ours/threads"] = p50 / bench::Percentile(threads, 0.5);
#ifdef _OPENMP
    std::vector<double> openMp;
    for (size_t i = 0; i < ours.size(); ++i) openMp.push_back(TimeUs(OpenMpLoop, items));
    state.counters["omp_p50_us"] = bench::Percentile(openMp, 0.5);
    state.counters["ours/omp"] = p50 / bench::Percentile(openMp, 0.5);
#endif
}

BENCHMARK(BM_PoolHandOff)
    ->ArgNames({"items", "work"})
    ->ArgsProduct({{2, 4, 8, 12, 64}, {0, 1}})
    ->Iterations(400)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kiln

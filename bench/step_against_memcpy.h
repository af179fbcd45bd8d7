#pragma once
// One step of ours (a preview cycle, say) timed at every iteration beside a memcpy of the bytes
// it works on, in the same iteration; prints both percentiles and their ratios.
#include "canvas_document.h"
#include "elapsed.h"
#include "percentile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace kiln::bench {

template <class Step> void TimeStepAgainstMemcpy(benchmark::State& state, size_t workBytes, Step step) {
    using Clock = std::chrono::steady_clock;
    TMemcpyPeer peer(workBytes);
    std::vector<double> ours, copies;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        step();
        const double o = Since(t0);
        ours.push_back(o);
        state.SetIterationTime(o / 1e3);
        const auto t1 = Clock::now();
        peer.Run();
        copies.push_back(Since(t1));
    }
    const double p50 = Percentile(ours, 0.5), p99 = Percentile(ours, 0.99);
    const double peer50 = Percentile(copies, 0.5), peer99 = Percentile(copies, 0.99);
    state.counters["work_MB"] = peer.MB();
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["peer_p50_ms"] = peer50;
    state.counters["peer_p99_ms"] = peer99;
    state.counters["ratio_p50"] = peer50 > 0 ? p50 / peer50 : 0;
    state.counters["ratio_p99"] = peer99 > 0 ? p99 / peer99 : 0;
}

} // namespace kiln::bench

#pragma once
// Times our code and a peer library on the same work in the same benchmark, alternately, each
// on input restored outside the timing and after one untimed warm-up round, and reports both
// and their ratio: a noisy machine slows both sides alike, so the ratio holds where the
// absolute times do not.
#include <benchmark/benchmark.h>

#include <chrono>

namespace kiln::bench {

template <class Restore, class Ours, class Peer>
void OursAgainstPeer(benchmark::State& state, Restore restore, Ours ours, Peer peer) {
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, peerSeconds = 0;
    // One untimed round first: memory either side allocates is then reused, not faulted in.
    restore();
    ours();
    restore();
    peer();
    for (auto _ : state) {
        restore();
        auto t0 = Clock::now();
        ours();
        auto t1 = Clock::now();
        restore();
        auto t2 = Clock::now();
        peer();
        auto t3 = Clock::now();
        const double o = std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += o;
        peerSeconds += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(o);
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = oursSeconds / n * 1e3;
    state.counters["peer_ms"] = peerSeconds / n * 1e3;
    state.counters["ratio"] = peerSeconds > 0 ? oursSeconds / peerSeconds : 0;
}

} // namespace kiln::bench

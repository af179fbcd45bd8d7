#pragma once
// The threading of one benchmark row, set alike on our side and libmypaint's, from the row's
// "pool" argument:
// - pool 0: one thread each: our multithreading switch off (every dab on the calling thread),
//   libmypaint's OpenMP runtime at one thread;
// - pool 1: each side as a stroke meets it in its program: our switch on (the dab dispatcher
//   hands a dab to the worker pool where that pays), OpenMP on every processor (libmypaint
//   renders the tiles of end_atomic in parallel).
#include "core/base/parallel.h"

#include <benchmark/benchmark.h>

extern "C" {
void omp_set_num_threads(int); // libmypaint's OpenMP runtime
int omp_get_num_procs(void);
}

namespace kiln::bench {

class CRowThreads {
public:
    CRowThreads(benchmark::State& state, int argIndex)
        : m_pool(state.range(argIndex) != 0), m_switch(NMultiThread()) {
        NSetMultiThread(m_pool);
        omp_set_num_threads(m_pool ? omp_get_num_procs() : 1);
        state.SetLabel(m_pool ? "pool" : "one thread");
    }
    ~CRowThreads() {
        NSetMultiThread(m_switch);
        omp_set_num_threads(omp_get_num_procs());
    }
    CRowThreads(const CRowThreads&) = delete;
    CRowThreads& operator=(const CRowThreads&) = delete;

private:
    bool m_pool;
    bool m_switch;
};

// Rows of every radius given, one thread and pool side by side.
inline void RadiiByThreads(benchmark::internal::Benchmark* b, std::initializer_list<int> radii) {
    for (int r : radii)
        for (int pool : {0, 1}) b->Args({r, pool});
    b->ArgNames({"r", "pool"});
}

} // namespace kiln::bench

// A pooled edit of a whole A4 page at 600 dpi (4960 x 7016, 32-bit): one page blended over
// another in 64-row bands through the parallel runner, timed in the same iteration as its peers,
// the same bands run one after another on the calling thread and a memcpy of the page's bytes.
// pool/serial is what the pool buys on the processors the process may use; a pool with more
// threads than those processors pays for switching between them, and busy_ms (processor time of
// the whole process per pooled run) shows the time they lose waking and waiting.
// It is meant to be run pinned to two processors, as on a small machine or in a container:
//   taskset -c 0,1 bench/bench_pooled_page_blend_bench
// cores is the processor count the program works with, workers the pool's threads.
#include "canvas_document.h"
#include "elapsed.h"
#include "percentile.h"

#include "core/base/parallel.h"
#include "core/base/worker_pool.h"
#include "core/image/blt_rect.h"
#include "core/image/image32.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <time.h>
#include <vector>

namespace kiln {
namespace {

constexpr int kPageWidth = 4960, kPageHeight = 7016;
constexpr int kBandRows = 64;

struct TBand {
    CImage32* dst;
    CImage32* src;
    int y;
};

void BlendBand(void* param) {
    int slot, batchSize, sequence;
    auto* band = static_cast<TBand*>(GetParallelFuncParam(param, slot, batchSize, sequence));
    CBltInfo<TBpp32> info;
    info.op = BltNormal;
    info.opacity = 200;
    info.cacheIndex = slot;
    BltRect(&info, *band->dst, 0, band->y, *band->src, 0, band->y, kPageWidth, kBandRows);
}

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

void BM_PooledPageBlend(benchmark::State& state) {
    CImage32 dst(kPageWidth, kPageHeight), src(kPageWidth, kPageHeight);
    dst.Fill(Bpp32(0xff204060));
    src.Fill(Bpp32(0x80c08040));
    std::vector<TBand> bands;
    for (int y = 0; y < kPageHeight; y += kBandRows) bands.push_back({&dst, &src, y});
    std::vector<void*> items;
    for (TBand& band : bands) items.push_back(&band);
    bench::TMemcpyPeer copy(size_t(dst.bytesPerLine) * kPageHeight);
    NSetMultiThread(true);
    NRun(&BlendBand, items, nullptr); // the pool's threads start on first use
    std::vector<double> pooled, serial, copies, busy;
    for (auto _ : state) {
        const double cpu0 = ProcessCpuMs();
        auto t0 = std::chrono::steady_clock::now();
        NRun(&BlendBand, items, nullptr);
        pooled.push_back(bench::Since(t0));
        busy.push_back(ProcessCpuMs() - cpu0);
        state.SetIterationTime(pooled.back() / 1e3);
        t0 = std::chrono::steady_clock::now();
        NSerialRun(&BlendBand, items, nullptr);
        serial.push_back(bench::Since(t0));
        t0 = std::chrono::steady_clock::now();
        copy.Run();
        copies.push_back(bench::Since(t0));
    }
    const double pool50 = bench::Percentile(pooled, 0.5);
    state.counters["cores"] = NProcessorNum();
    state.counters["workers"] = CWorkerPool::Shared()->WorkerCount();
    state.counters["pool_p50_ms"] = pool50;
    state.counters["busy_p50_ms"] = bench::Percentile(busy, 0.5);
    state.counters["serial_p50_ms"] = bench::Percentile(serial, 0.5);
    state.counters["memcpy_p50_ms"] = bench::Percentile(copies, 0.5);
    state.counters["pool/serial"] = pool50 / bench::Percentile(serial, 0.5);
    state.counters["pool/memcpy"] = pool50 / bench::Percentile(copies, 0.5);
}

BENCHMARK(BM_PooledPageBlend)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln

// Selection upkeep on a large mask: tracing the marching-ants outline (CAnts::GetRegion), the
// whole-mask refresh of levels and thumbnail (CMangaSelect::OnUpdate) and halving the page
// (CMangaSelect::Resample to 0.5), on a square mask holding a soft-edged disc. Each case also
// times memcpy of the mask's bytes in the same run and reports the ratio as "x_memcpy".
// The side is SELECTION_BENCH_SIDE pixels (default 10000: a 100 MB mask).
#include "core/engine/manga_select.h"
#include "core/geometry/ants.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace kiln;
using Clock = std::chrono::steady_clock;

int Side() {
    const char* env = std::getenv("SELECTION_BENCH_SIDE");
    const int side = env ? std::atoi(env) : 10000;
    return std::max(side, 256);
}

size_t MaskBytes() {
    return size_t(Side()) * size_t(Side());
}

// The best of several timed memcpy runs of the mask's bytes.
double MemcpySeconds() {
    static const double best = [] {
        std::vector<unsigned char> src(MaskBytes(), 1), dst(MaskBytes(), 2);
        double t = 1e9;
        for (int run = 0; run < 5; ++run) {
            const auto start = Clock::now();
            std::memcpy(dst.data(), src.data(), src.size());
            benchmark::ClobberMemory();
            t = std::min(t, std::chrono::duration<double>(Clock::now() - start).count());
        }
        return t;
    }();
    return best;
}

// A disc filling 90 % of the side with a 64-pixel soft rim, uniform cells held flat as a
// selection tool leaves them.
void DrawSoftDisc(CImageTile8& mask) {
    const int side = mask.Width();
    const double c = side / 2.0, outer = side * 0.45, rim = 64.0;
    for (int y = 0; y < side; ++y) {
        const double dy = y + 0.5 - c;
        if (std::abs(dy) >= outer) continue;
        const int half = int(std::sqrt(outer * outer - dy * dy)) + 1;
        for (int x = std::max(0, int(c) - half); x < std::min(side, int(c) + half); ++x) {
            const double d = std::hypot(x + 0.5 - c, dy);
            const double v = std::clamp((outer - d) / rim, 0.0, 1.0);
            if (v > 0) mask.PixelSet(x, y, Bpp8(uint8_t(v * 255)));
        }
    }
    const NRECT all(0, 0, side, side);
    mask.Optimize(&all);
}

// One selection of the page size holding the disc, made once for every case.
CMangaSelect& DiscSelection() {
    static std::unique_ptr<CMangaSelect> sel = [] {
        auto s = std::make_unique<CMangaSelect>();
        s->m_image.Resize(Side(), Side());
        s->m_mipmap.Resize();
        s->ResizeThumb();
        s->ClearThumb();
        DrawSoftDisc(s->m_image);
        s->OnUpdate();
        return s;
    }();
    return *sel;
}

void Report(benchmark::State& state, double seconds, int runs) {
    state.counters["x_memcpy"] = seconds / runs / MemcpySeconds();
}

void BM_GetRegion(benchmark::State& state) {
    CMangaSelect& sel = DiscSelection();
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        sel.m_ants.GetRegion(&sel.m_image);
        total += std::chrono::duration<double>(Clock::now() - start).count();
        ++runs;
    }
    state.counters["segments"] = double(sel.m_ants.data.size());
    Report(state, total, runs);
}

void BM_OnUpdate(benchmark::State& state) {
    CMangaSelect& sel = DiscSelection();
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        sel.OnUpdate();
        total += std::chrono::duration<double>(Clock::now() - start).count();
        ++runs;
    }
    Report(state, total, runs);
}

void BM_ResampleHalf(benchmark::State& state) {
    CMangaSelect& source = DiscSelection();
    CMangaSelect sel;
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sel.Copy(&source);
        state.ResumeTiming();
        const auto start = Clock::now();
        sel.Resample(Side() / 2, Side() / 2, nullptr);
        total += std::chrono::duration<double>(Clock::now() - start).count();
        ++runs;
    }
    Report(state, total, runs);
}

BENCHMARK(BM_GetRegion)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OnUpdate)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ResampleHalf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

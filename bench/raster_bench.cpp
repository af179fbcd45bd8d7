// Rotation of a 3840 x 2160 view (nearest and smooth, threaded) and the area-average stretch of
// an 8192 x 8192 image down to 256 x 256, each against memcpy of the same bytes (the destination
// bytes for the rotation, the source bytes the stretch reads) measured in the same run; the
// stretch also against libvips's vips_shrink, on one thread and on the pool.
#include "core/base/parallel.h"
#include "core/base/random.h"
#include "core/geometry/blt_rot32.h"
#include "core/image/image32.h"
#include "core/image/stretch.h"

#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include <vips/vips.h>

namespace kiln {
namespace {

constexpr int kViewW = 3840, kViewH = 2160;
constexpr int kBigSide = 8192, kThumbSide = 256;

// Opaque noise with some flat areas, as a page composite has.
void FillSource(CImage32& out) {
    NSrand(7);
    for (int y = 0; y < out.height; ++y) {
        TBpp32* row = out.PixelAddress(0, y);
        for (int x = 0; x < out.width; ++x)
            row[x] = (x / 64 + y / 64) % 3 == 0
                         ? Bpp32(0xffffffff)
                         : Bpp32(0xff000000 | uint32_t(NRand()) << 9 | uint32_t(NRand()));
    }
}

const CImage32& ViewSource() {
    static CImage32 img(kViewW, kViewH);
    static const bool filled = (FillSource(img), true);
    (void)filled;
    return img;
}

const CImage32& BigSource() {
    static CImage32 img(kBigSide, kBigSide);
    static const bool filled = (FillSource(img), true);
    (void)filled;
    return img;
}

void BM_BltRot32MT(benchmark::State& state) {
    const bool smooth = state.range(0) != 0;
    const CImage32& src = ViewSource();
    CImage32 dst(kViewW, kViewH);
    for (auto _ : state) {
        BltRot32MT(&dst, &src, 0.3, 1.25, smooth, nullptr, kViewW / 2, kViewH / 2);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t{kViewW} * kViewH * 4);
}
BENCHMARK(BM_BltRot32MT)->Arg(0)->Arg(1)->ArgName("smooth")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MemcpyView(benchmark::State& state) {
    std::vector<uint8_t> a(size_t(kViewW) * kViewH * 4, 1), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(a.size()));
}
BENCHMARK(BM_MemcpyView)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Stretch32Average(benchmark::State& state) {
    const CImage32& src = BigSource();
    CImage32 dst(kThumbSide, kThumbSide);
    for (auto _ : state) {
        Stretch32(&dst, &src, 0, 0, kThumbSide, kThumbSide, StretchAverage, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t{kBigSide} * kBigSide * 4);
}
BENCHMARK(BM_Stretch32Average)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same stretch against libvips's vips_shrink of the same bytes to the same size (a box
// average over 4 uchar bands), on one thread and on the pool (vips with as many threads as our
// pool, its caller included), its operation cache off so that every round computes.
void BM_Stretch32AverageAgainstVips(benchmark::State& state) {
    const bool pool = state.range(0) != 0;
    if (VIPS_INIT("raster_bench")) {
        state.SkipWithError("libvips does not start");
        return;
    }
    vips_cache_set_max(0);
    vips_concurrency_set(pool ? std::min(NProcessorNum(), kParallelBatchSize) : 1);
    const bool multi = NMultiThread();
    NSetMultiThread(pool);
    const CImage32& src = BigSource();
    CImage32 dst(kThumbSide, kThumbSide);
    VipsImage* image = vips_image_new_from_memory(src.pixels, size_t(src.bytesPerLine) * kBigSide, kBigSide,
                                                  kBigSide, 4, VIPS_FORMAT_UCHAR);
    const double shrink = double(kBigSide) / kThumbSide;
    bench::OursAgainstPeer(
        state, [] {}, [&] { Stretch32(&dst, &src, 0, 0, kThumbSide, kThumbSide, StretchAverage, nullptr); },
        [&] {
            VipsImage* out = nullptr;
            if (vips_shrink(image, &out, shrink, shrink, nullptr) != 0) return;
            size_t size = 0;
            g_free(vips_image_write_to_memory(out, &size));
            g_object_unref(out);
        });
    g_object_unref(image);
    // The pixel road every source took before (PixelGet per covered pixel, one thread), once.
    const auto start = std::chrono::steady_clock::now();
    stretch_detail::Stretch(&dst, &src, 0, 0, kThumbSide, kThumbSide, StretchAverage, nullptr,
                            [](const CImage32* s, int64_t sx, int64_t sy, int X, int Y) {
                                return CoveredPixel32(s, sx, sy, X, Y);
                            });
    const double pixelRoad = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["pixel_road_ratio"] = pixelRoad * 1e3 / state.counters["peer_ms"];
    NSetMultiThread(multi);
}
BENCHMARK(BM_Stretch32AverageAgainstVips)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("pool")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

void BM_MemcpyBig(benchmark::State& state) {
    std::vector<uint8_t> a(size_t(kBigSide) * kBigSide * 4, 1), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(a.size()));
}
BENCHMARK(BM_MemcpyBig)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace kiln

// Rotation of a 3840 x 2160 view (nearest and smooth, threaded) and the area-average stretch of
// an 8192 x 8192 image down to 256 x 256, each against memcpy of the same bytes (the destination
// bytes for the rotation, the source bytes the stretch reads) measured in the same run.
#include "core/base/random.h"
#include "core/geometry/blt_rot32.h"
#include "core/image/image32.h"
#include "core/image/stretch.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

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

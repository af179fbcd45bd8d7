// Row blits over a whole 4096 x 4096 32-bit image, row by row as the rectangle blits run them:
// BltNormal, BltNormalDA and BltCopy from 32-bit colour and from 8-bit coverage, each from an
// opaque, a half-transparent and a mixed source. The reference is memcpy of the destination's
// bytes in the same run; every figure is reported in destination bytes per second.
#include "core/base/random.h"
#include "core/image/image32.h"
#include "core/image/image8.h"
#include "core/image/row_kernels.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace kiln {
namespace {

constexpr int kSize = 4096;
constexpr int64_t kDestinationBytes = int64_t(kSize) * kSize * 4;

enum Source { Opaque, Half, Mixed };

// A quarter of the mixed values are empty, a quarter full, the rest anything.
int MixedValue() {
    const int kind = NRand() & 3;
    return kind == 0 ? 0 : kind == 1 ? 255 : NRand() & 255;
}

const CImage32& ColourSource(Source kind) {
    static CImage32 images[3];
    CImage32& image = images[kind];
    if (image.width != kSize) {
        image.Resize(kSize, kSize);
        NSrand(7);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const int a = kind == Opaque ? 255 : kind == Half ? 128 : MixedValue();
                image.PixelSetNC(x, y,
                                 TBpp32{uint8_t(NRand()), uint8_t(NRand()), uint8_t(NRand()), uint8_t(a)});
            }
    }
    return image;
}

const CImage8& CoverageSource(Source kind) {
    static CImage8 images[3];
    CImage8& image = images[kind];
    if (image.width != kSize) {
        image.Resize(kSize, kSize);
        NSrand(11);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                image.PixelSetNC(x, y,
                                 TBpp8{uint8_t(kind == Opaque ? 255
                                               : kind == Half ? 128
                                                              : MixedValue())});
    }
    return image;
}

// The destination every iteration starts from: opaque, transparent and partial pixels mixed.
const CImage32& StartingDestination() {
    static CImage32 image;
    if (image.width != kSize) {
        image.Resize(kSize, kSize);
        NSrand(3);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                image.PixelSetNC(
                    x, y,
                    TBpp32{uint8_t(NRand()), uint8_t(NRand()), uint8_t(NRand()), uint8_t(MixedValue())});
    }
    return image;
}

template <class SourceImage> void RunBlit(benchmark::State& state, TBltType op, const SourceImage& src) {
    CImage32 dst(StartingDestination());
    CBltInfo<TBpp32> info;
    info.op = op;
    info.paintColor = Bpp32(0xff2050a0);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(dst.pixels, StartingDestination().pixels, size_t(kDestinationBytes));
        state.ResumeTiming();
        for (int y = 0; y < kSize; ++y) Blt(&info, src.CacheMT(0, y), 0, dst.CacheMT(0, y), 0, kSize);
        benchmark::DoNotOptimize(dst.pixels);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kDestinationBytes);
}

void BM_Memcpy(benchmark::State& state) {
    const CImage32& src = ColourSource(Opaque);
    CImage32 dst(StartingDestination()); // pages already touched, as in the blits
    for (auto _ : state) {
        std::memcpy(dst.pixels, src.pixels, size_t(kDestinationBytes));
        benchmark::DoNotOptimize(dst.pixels);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kDestinationBytes);
}

void BM_Colour(benchmark::State& state, TBltType op, Source kind) {
    RunBlit(state, op, ColourSource(kind));
}
void BM_Coverage(benchmark::State& state, TBltType op, Source kind) {
    RunBlit(state, op, CoverageSource(kind));
}

BENCHMARK(BM_Memcpy)->Name("memcpy of the destination bytes")->Unit(benchmark::kMillisecond);

#define BLITS(op)                                                                                            \
    BENCHMARK_CAPTURE(BM_Colour, op##_32_from_32_opaque, op, Opaque)->Unit(benchmark::kMillisecond);         \
    BENCHMARK_CAPTURE(BM_Colour, op##_32_from_32_half, op, Half)->Unit(benchmark::kMillisecond);             \
    BENCHMARK_CAPTURE(BM_Colour, op##_32_from_32_mixed, op, Mixed)->Unit(benchmark::kMillisecond);           \
    BENCHMARK_CAPTURE(BM_Coverage, op##_32_from_8_opaque, op, Opaque)->Unit(benchmark::kMillisecond);        \
    BENCHMARK_CAPTURE(BM_Coverage, op##_32_from_8_half, op, Half)->Unit(benchmark::kMillisecond);            \
    BENCHMARK_CAPTURE(BM_Coverage, op##_32_from_8_mixed, op, Mixed)->Unit(benchmark::kMillisecond)

BLITS(BltNormal);
BLITS(BltNormalDA);
BLITS(BltCopy);

} // namespace
} // namespace kiln

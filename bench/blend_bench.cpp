// Throughput of every blend mode in pixels per second, against a plain memcpy of the same bytes
// measured in the same run. Each pass blends 512 distinct rows of 4096 pixels onto a destination
// restored outside the timing: one row blended again and again in place would let the branch
// predictor learn it and flatter the branchy rules about threefold.
#include "core/base/random.h"
#include "core/image/blend.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace kiln {
namespace {

constexpr int kRowPixels = 4096, kRows = 512;
constexpr int kPixels = kRowPixels * kRows;

// Random colours with a spread of alphas: a quarter transparent, a quarter opaque, the rest
// partial, so that every weight path of the blends is taken.
template <class Pixel> std::vector<Pixel> RandomRows(uint32_t seed) {
    NSrand(seed);
    std::vector<Pixel> row(kPixels);
    const int max = ChannelMax(Pixel{});
    auto channel = [max] { return typename Pixel::Channel((NRand() * 2 + (NRand() & 1)) % (max + 1)); };
    for (Pixel& p : row) {
        p.r = channel(), p.g = channel(), p.b = channel();
        const int kind = NRand() & 3;
        p.a = kind == 0 ? 0 : kind == 1 ? typename Pixel::Channel(max) : channel();
    }
    return row;
}

template <class Pixel, class Opacity, void (*Blend)(Pixel*, const Pixel*, Opacity)>
void BM_Blend(benchmark::State& state) {
    const std::vector<Pixel> src = RandomRows<Pixel>(1), start = RandomRows<Pixel>(2);
    std::vector<Pixel> dst = start; // its pages touched here, not in the timing
    const Opacity opacity = Opacity(ChannelMax(Pixel{}) * 9 / 10);
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(start.begin(), start.end(), dst.begin());
        state.ResumeTiming();
        for (int i = 0; i < kPixels; ++i) Blend(&dst[i], &src[i], opacity);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
    state.SetBytesProcessed(state.iterations() * kPixels * int64_t(sizeof(Pixel)));
}

// The reference: copying the same bytes.
template <class Pixel> void BM_Memcpy(benchmark::State& state) {
    const std::vector<Pixel> src = RandomRows<Pixel>(1);
    std::vector<Pixel> dst = RandomRows<Pixel>(2);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), kPixels * sizeof(Pixel));
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
    state.SetBytesProcessed(state.iterations() * kPixels * int64_t(sizeof(Pixel)));
}

#define BLEND32(fn) BENCHMARK(BM_Blend<TBpp32, uint8_t, fn>)->Name(#fn)
BENCHMARK(BM_Memcpy<TBpp32>)->Name("memcpy 32-bit rows");
BLEND32(PixelSet);
BLEND32(PixelSetAdd);
BLEND32(PixelSetSub);
BLEND32(PixelSetMul);
BLEND32(PixelSetDiv);
BLEND32(PixelSetOverlay);
BLEND32(PixelSetScreen);
BLEND32(PixelSetLight);
BLEND32(PixelSetDark);
BLEND32(PixelSetDiff);
BLEND32(PixelSetExclusion);
BLEND32(PixelSetDodge);
BLEND32(PixelSetBurn);
BLEND32(PixelSetSoftLight);
BLEND32(PixelSetHardLight);
BLEND32(PixelSetHslHue);
BLEND32(PixelSetHslSaturation);
BLEND32(PixelSetHslColor);
BLEND32(PixelSetHslLuminosity);
BLEND32(PixelSetDA);
BLEND32(PixelSetAddDA);
BLEND32(PixelSetMulDA);
BLEND32(PixelSetDivDA);
BLEND32(PixelSetOverlayDA);
BLEND32(PixelSetScreenDA);
BLEND32(PixelSetLightDA);
BLEND32(PixelSetDarkDA);
BLEND32(PixelSetDiffDA);
BLEND32(PixelSetExclusionDA);
BLEND32(PixelSetDodgeDA);
BLEND32(PixelSetBurnDA);
BLEND32(PixelSetSoftLightDA);
BLEND32(PixelSetHardLightDA);
BLEND32(PixelSetHslHueDA);
BLEND32(PixelSetHslSaturationDA);
BLEND32(PixelSetHslColorDA);
BLEND32(PixelSetHslLuminosityDA);
BLEND32(PixelSetInvDA);
#undef BLEND32

BENCHMARK(BM_Memcpy<TBpp64>)->Name("memcpy 64-bit rows");
BENCHMARK(BM_Blend<TBpp64, uint16_t, PixelSet>)->Name("PixelSet 64-bit");
BENCHMARK(BM_Blend<TBpp64, uint16_t, PixelSetDA>)->Name("PixelSetDA 64-bit");

} // namespace
} // namespace kiln

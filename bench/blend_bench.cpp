// Throughput of every blend mode over one row of pixels, in pixels per second, against a plain
// memcpy of the same bytes measured in the same run.
#include "core/base/random.h"
#include "core/image/blend.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace kiln {
namespace {

constexpr int kRowPixels = 4096;

// Random colours with a spread of alphas: a quarter transparent, a quarter opaque, the rest
// partial, so that every weight path of the blends is taken.
template <class Pixel> std::vector<Pixel> RandomRow(uint32_t seed) {
    NSrand(seed);
    std::vector<Pixel> row(kRowPixels);
    const int max = ChannelMax(Pixel{});
    auto channel = [max] { return typename Pixel::Channel((NRand() * 2 + (NRand() & 1)) % (max + 1)); };
    for (Pixel& p : row) {
        p.r = channel(), p.g = channel(), p.b = channel();
        const int kind = NRand() & 3;
        p.a = kind == 0 ? 0 : kind == 1 ? typename Pixel::Channel(max) : channel();
    }
    return row;
}

// The destination is blended in place, iteration after iteration: the blends do the same work
// whatever the colours, and no copy is timed with them.
template <class Pixel, class Opacity, void (*Blend)(Pixel*, const Pixel*, Opacity)>
void BM_Blend(benchmark::State& state) {
    const std::vector<Pixel> src = RandomRow<Pixel>(1);
    std::vector<Pixel> dst = RandomRow<Pixel>(2);
    const Opacity opacity = Opacity(ChannelMax(Pixel{}) * 9 / 10);
    for (auto _ : state) {
        for (int i = 0; i < kRowPixels; ++i) Blend(&dst[i], &src[i], opacity);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kRowPixels);
    state.SetBytesProcessed(state.iterations() * kRowPixels * int64_t(sizeof(Pixel)));
}

// The reference: copying the same bytes.
template <class Pixel> void BM_Memcpy(benchmark::State& state) {
    const std::vector<Pixel> src = RandomRow<Pixel>(1);
    std::vector<Pixel> dst(kRowPixels);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), kRowPixels * sizeof(Pixel));
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kRowPixels);
    state.SetBytesProcessed(state.iterations() * kRowPixels * int64_t(sizeof(Pixel)));
}

#define BLEND32(fn) BENCHMARK(BM_Blend<TBpp32, uint8_t, fn>)->Name(#fn)
BENCHMARK(BM_Memcpy<TBpp32>)->Name("memcpy 32-bit row");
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

BENCHMARK(BM_Memcpy<TBpp64>)->Name("memcpy 64-bit row");
BENCHMARK(BM_Blend<TBpp64, uint16_t, PixelSet>)->Name("PixelSet 64-bit");
BENCHMARK(BM_Blend<TBpp64, uint16_t, PixelSetDA>)->Name("PixelSetDA 64-bit");

} // namespace
} // namespace kiln

// The tile-parallel gradient fill over an 8000 x 8000 tiled 32-bit image, linear and circular,
// against a memset of the same bytes measured in the same run. The image's tiles are
// allocated by the first fill and painted over by every later one, so the figures are the
// painting itself.
#include "core/geometry/draw_grad.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace kiln {
namespace {

constexpr int kSide = 8000;
constexpr int64_t kBytes = int64_t{kSide} * kSide * int64_t(sizeof(TBpp32));

void BM_DrawGradTile(benchmark::State& state) {
    CImageTile32 img;
    if (!img.Resize(kSide, kSide)) {
        state.SkipWithError("out of memory");
        return;
    }
    CGradParam p;
    p.Set(1000, 2000, 7000, 5000, TGradationType(state.range(0)), GradMirror);
    const NRECT all(0, 0, kSide, kSide);
    for (auto _ : state) {
        DrawGradTile(img, nullptr, &all, 0, 0, &p, Bpp32(0xff102030), Bpp32(0xffe0d0c0), GradForeToBack,
                     nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
    state.SetItemsProcessed(state.iterations() * int64_t{kSide} * kSide);
}
BENCHMARK(BM_DrawGradTile)
    ->Arg(GradLinear)
    ->Arg(GradCircle)
    ->ArgName("shape")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The reference: writing the same number of bytes with memset on the calling thread.
void BM_Memset(benchmark::State& state) {
    const std::unique_ptr<unsigned char[]> buffer(new unsigned char[size_t(kBytes)]);
    int value = 0;
    for (auto _ : state) {
        std::memset(buffer.get(), ++value & 0xff, size_t(kBytes));
        benchmark::DoNotOptimize(buffer.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
    state.SetItemsProcessed(state.iterations() * int64_t{kSide} * kSide);
}
BENCHMARK(BM_Memset)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln

// Full-image Fill and BltRect of 8192 x 8192 tiled images (32-bit and 8-bit), against the same
// operations on plain images and against memset/memcpy of the same bytes, in one run. The
// tiled fill starts from an empty image each time, so it pays for every tile it allocates;
// the parallel blit splits the rows in 128-row bands over NRun with per-slot row buffers.
#include "core/base/parallel.h"
#include "core/image/blt_rect.h"
#include "core/image/image_tile.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace kiln;

// Measures fill and blit throughput for tiled and plain images through one set of templates over
// the image type. Images, buffers and band lists are built before each timed loop, and every
// benchmark reports ImageBytes per pass, so its rate compares directly with the memset and memcpy
// ones. kSide must stay a multiple of the 128-row band: 8192 / 128 gives 64 whole bands, with no
// partial one at the bottom.
constexpr int kSide = 8192;

// Counts pixels of the full square, not allocated tiles: 8192 * 8192 * 4 = 268435456 bytes at 32
// bits. The int64_t operand comes first so that the whole product is computed in 64 bits.
template <class Image> int64_t ImageBytes() {
    return int64_t{kSide} * kSide * int64_t(sizeof(typename Image::PixelType));
}

template <class P> P Colour() {
    if constexpr (std::is_same_v<P, TBpp32>)
        return Bpp32(0x80406080);
    else
        return Bpp8(0x80);
}

template <class Image> std::unique_ptr<Image> NewImage() {
    auto img = std::make_unique<Image>();
    img->Resize(kSide, kSide);
    return img;
}

// A source with every pixel set to a half-transparent colour: every tile allocated.
template <class Image> std::unique_ptr<Image> DrawnImage() {
    auto img = NewImage<Image>();
    CFillInfo<typename Image::PixelType> info;
    info.color = Colour<typename Image::PixelType>();
    // op and opacity keep the defaults of CFillInfo here, whereas BM_Fill sets both.
    img->Fill(&info, 0, 0, kSide, kSide);
    return img;
}

template <class Image> void BM_Fill(benchmark::State& state) {
    auto img = NewImage<Image>();
    CFillInfo<typename Image::PixelType> info;
    info.op = FillNormal;
    info.opacity = 128;
    info.color = Colour<typename Image::PixelType>();
    for (auto _ : state) {
        // Chosen at compile time by whether the image type has Clear(). A type without it keeps
        // its pixels, so each pass blends over the result of the one before. The clearing itself
        // is kept out of the time.
        if constexpr (requires { img->Clear(); }) {
            state.PauseTiming();
            img->Clear();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(img->Fill(&info, 0, 0, kSide, kSide));
    }
    state.SetBytesProcessed(state.iterations() * ImageBytes<Image>());
}

template <class Image> void BM_Memset(benchmark::State& state) {
    // Filling the vector touches its memory before the loop, so first-use page faults are not
    // timed.
    std::vector<unsigned char> bytes(size_t(ImageBytes<Image>()), 1);
    for (auto _ : state) {
        std::memset(bytes.data(), 0x80, bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * ImageBytes<Image>());
}

template <class Image> void BM_BltRect(benchmark::State& state) {
    auto src = DrawnImage<Image>();
    // The target is drawn too, so no pass has to allocate tiles; it is not reset, and each pass
    // blends over the last.
    auto dst = DrawnImage<Image>();
    CBltInfo<typename Image::PixelType> info;
    info.op = BltNormal;
    info.opacity = 200;
    for (auto _ : state) benchmark::DoNotOptimize(BltRect(&info, *dst, 0, 0, *src, 0, 0, kSide, kSide));
    state.SetBytesProcessed(state.iterations() * ImageBytes<Image>());
}

// Borrows both images, which must outlive the NRun call.
template <class Image> struct TBand {
    Image* dst;
    Image* src;
    int y;
};

template <class Image> void BlitBand(void* param) {
    int slot, batchSize, sequence;
    auto* band = static_cast<TBand<Image>*>(GetParallelFuncParam(param, slot, batchSize, sequence));
    CBltInfo<typename Image::PixelType> info;
    info.op = BltNormal;
    info.opacity = 200;
    // Items of one batch run at once, each in its own slot; sharing a cache index would make them
    // share row buffers.
    info.cacheIndex = slot;
    BltRect(&info, *band->dst, 0, band->y, *band->src, 0, band->y, kSide, 128);
}

template <class Image> void BM_BltRectParallel(benchmark::State& state) {
    auto src = DrawnImage<Image>();
    auto dst = DrawnImage<Image>();
    std::vector<TBand<Image>> bands;
    for (int y = 0; y < kSide; y += 128) bands.push_back({dst.get(), src.get(), y});
    std::vector<void*> items;
    // Addresses are taken only once bands is complete, since push_back may move its elements.
    for (auto& band : bands) items.push_back(&band);
    NSetMultiThread(true);
    for (auto _ : state) NRun(&BlitBand<Image>, items, nullptr);
    state.SetBytesProcessed(state.iterations() * ImageBytes<Image>());
}

template <class Image> void BM_Memcpy(benchmark::State& state) {
    // src is declared first because dst takes its size from it.
    std::vector<unsigned char> src(size_t(ImageBytes<Image>()), 1), dst(src.size(), 2);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), dst.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * ImageBytes<Image>());
}

#define KILN_TILED_BENCH(fn)                                                                                 \
    BENCHMARK_TEMPLATE(fn, CImageTile32)->Unit(benchmark::kMillisecond)->UseRealTime();                      \
    BENCHMARK_TEMPLATE(fn, CImage32)->Unit(benchmark::kMillisecond)->UseRealTime();                          \
    BENCHMARK_TEMPLATE(fn, CImageTile8)->Unit(benchmark::kMillisecond)->UseRealTime();                       \
    BENCHMARK_TEMPLATE(fn, CImage8)->Unit(benchmark::kMillisecond)->UseRealTime();

KILN_TILED_BENCH(BM_Fill)
BENCHMARK_TEMPLATE(BM_Memset, CImage32)->Unit(benchmark::kMillisecond)->UseRealTime();
// The image type only sets the byte count here, so the plain types serve for the tiled ones as
// well.
BENCHMARK_TEMPLATE(BM_Memset, CImage8)->Unit(benchmark::kMillisecond)->UseRealTime();
KILN_TILED_BENCH(BM_BltRect)
BENCHMARK_TEMPLATE(BM_BltRectParallel, CImageTile32)->Unit(benchmark::kMillisecond)->UseRealTime();
// Real time matters here: CPU time of the calling thread would miss work done on the pool's
// threads.
BENCHMARK_TEMPLATE(BM_BltRectParallel, CImageTile8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Memcpy, CImage32)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Memcpy, CImage8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Bucket fill of an 8000 x 8000 region of one 32-bit tiled layer into a tiled mask, in pixels per
// second, against a plain scanline flood fill written here over the same pixels in a flat buffer,
// and against libvips's vips_draw_flood on the same pixels (peer ratio printed), in the same run.
// Two contents: a uniform region, and a textured one whose every other row breaks into runs of 3
// pixels.
#include "core/geometry/bucket_fill.h"
#include "core/image/image32.h"
#include "core/image/image8.h"
#include "core/image/image_tile.h"

#include "peer_ratio.h"

#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <cstring>
#include <malloc.h>
#include <vector>

namespace kiln {
namespace {

constexpr int kSide = 8000;

const CImage32& Layer(bool textured) {
    static CImage32 images[2];
    CImage32& img = images[textured];
    if (img.width != kSide) {
        img.Resize(kSide, kSide);
        img.Fill(Bpp32(0xffffffff));
        if (textured)
            for (int y = 0; y < kSide; y += 2)
                for (int x = 0; x < kSide; x += 4) img.PixelSetNC(x, y, Bpp32(0xff000000));
    }
    return img;
}

// The textbook scanline flood: exact colour match, a stack of seeds, one seed per run.
void ReferenceFlood(const CImage32& src, std::vector<uint8_t>& mask, int sx, int sy) {
    const int w = src.width, h = src.height;
    const uint32_t* pixels = reinterpret_cast<const uint32_t*>(src.pixels);
    const uint32_t seed = pixels[size_t(sy) * w + sx];
    const auto fillable = [&](int x, int y) {
        const size_t i = size_t(y) * w + x;
        return !mask[i] && pixels[i] == seed;
    };
    std::vector<std::pair<int, int>> stack{{sx, sy}};
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        if (!fillable(x, y)) continue;
        int l = x, r = x;
        while (l > 0 && fillable(l - 1, y)) --l;
        while (r + 1 < w && fillable(r + 1, y)) ++r;
        std::memset(&mask[size_t(y) * w + l], 255, size_t(r - l + 1));
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h) continue;
            bool open = true;
            for (int k = l; k <= r; ++k) {
                if (!fillable(k, ny)) {
                    open = true;
                } else if (open) {
                    stack.push_back({k, ny});
                    open = false;
                }
            }
        }
    }
}

// The mask's tiles are freed between rounds; glibc would hand that memory back to the system
// and every round would time page faults of fresh memory instead of the fill. Keep it.
void KeepFreedMemory() {
    static const bool kept = mallopt(M_TRIM_THRESHOLD, 1 << 30) != 0;
    (void)kept;
}

void BM_FillBucket(benchmark::State& state) {
    KeepFreedMemory();
    CImageTile32 layer;
    layer.Copy(&Layer(state.range(0) != 0));
    CImageTile8 mask;
    for (auto _ : state) {
        state.PauseTiming();
        mask.Resize(kSide, kSide);
        state.ResumeTiming();
        benchmark::DoNotOptimize(FillBucket(layer, mask, 1, 1, TBpp8{255}, 0, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * int64_t{kSide} * kSide);
}

void BM_ReferenceFlood(benchmark::State& state) {
    const CImage32& src = Layer(state.range(0) != 0);
    std::vector<uint8_t> mask(size_t(kSide) * kSide);
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(mask.begin(), mask.end(), 0);
        state.ResumeTiming();
        ReferenceFlood(src, mask, 1, 1);
        benchmark::DoNotOptimize(mask.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t{kSide} * kSide);
}

// vips_draw_flood with "equal" paints the region of pixels equal to the seed's with the ink, in
// place, comparing 4-byte pixels of a 4-band uchar image. (Without "equal" it fills up to pixels
// of the ink's colour, which on the textured layer is every pixel: not the same work.) Both sides
// must mark the same number of pixels, checked after the timing.
void BM_FillBucketAgainstVips(benchmark::State& state) {
    KeepFreedMemory();
    if (VIPS_INIT("bucket_fill_bench")) {
        state.SkipWithError("libvips does not start");
        return;
    }
    const CImage32& src = Layer(state.range(0) != 0);
    CImageTile32 layer;
    layer.Copy(&src);
    CImageTile8 mask;
    const size_t bytes = size_t(kSide) * kSide * 4;
    std::vector<uint8_t> start(src.pixels, src.pixels + bytes), peer(start);
    VipsImage* image = vips_image_new_from_memory(peer.data(), bytes, kSide, kSide, 4, VIPS_FORMAT_UCHAR);
    double ink[4] = {1, 2, 3, 4};
    bench::OursAgainstPeer(
        state,
        [&] {
            mask.Resize(kSide, kSide);
            std::memcpy(peer.data(), start.data(), bytes);
        },
        [&] { FillBucket(layer, mask, 1, 1, TBpp8{255}, 0, nullptr); },
        [&] { vips_draw_flood(image, ink, 4, 1, 1, "equal", TRUE, nullptr); });
    g_object_unref(image);
    const uint32_t inkWord = 0x04030201u;
    int64_t peerFilled = 0, ourFilled = 0;
    mask.Resize(kSide, kSide); // the last restore emptied it
    FillBucket(layer, mask, 1, 1, TBpp8{255}, 0, nullptr);
    for (size_t i = 0; i < bytes; i += 4) peerFilled += std::memcmp(&peer[i], &inkWord, 4) == 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) ourFilled += mask.PixelGet(x, y).v != 0;
    if (peerFilled != ourFilled) state.SkipWithError("libvips and the bucket fill marked different regions");
}

BENCHMARK(BM_FillBucket)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillBucketAgainstVips)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceFlood)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln

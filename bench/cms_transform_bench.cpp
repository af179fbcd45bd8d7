// The display conversion of a 4000 x 3000 page image (TransformDisp: sRGB to Adobe RGB,
// perceptual, black-point compensation, row by row in place, alpha kept), against Little CMS
// converting a packed RGB copy of the same pixels in one call with the same transform, timed
// in the same run. "x_lcms" is ours / Little CMS's.
#include "core/engine/manga_engine_cms.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using namespace kiln;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 4000, kHeight = 3000;

std::vector<uint8_t> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Smooth ramps with some grain, as painted pages are: few runs of equal pixels.
void Paint(CImage32& image) {
    uint32_t seed = 12345;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            seed = seed * 214013 + 2531011;
            const uint8_t grain = uint8_t((seed >> 16) & 7);
            *image.PixelAddressNC(x, y) = TBpp32{uint8_t(x * 255 / kWidth + grain),
                                                 uint8_t(y * 255 / kHeight), uint8_t((x + y) & 255), 255};
        }
}

void BM_TransformDisp(benchmark::State& state) {
    const std::vector<uint8_t> srgb = ReadFile("/usr/share/color/icc/colord/sRGB.icc");
    const std::vector<uint8_t> adobe = ReadFile("/usr/share/color/icc/colord/AdobeRGB1998.icc");
    CMangaEngineCMS cms;
    if (!cms.OpenProfileRGB(srgb.data(), srgb.size()) || !cms.OpenProfileDisp(adobe.data(), adobe.size())) {
        state.SkipWithError("colord-data's profiles are missing");
        return;
    }
    cms.RefreshTransform();
    CImage32 original(kWidth, kHeight), image(kWidth, kHeight);
    Paint(original);
    const NRECT all(0, 0, kWidth, kHeight);
    double total = 0;
    for (auto _ : state) {
        image.Copy(original);
        const auto start = Clock::now();
        cms.TransformDisp(&image, all);
        total += std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(image.pixels);
    }

    std::vector<uint8_t> packed(size_t(kWidth) * kHeight * 3), out(packed.size());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const TBpp32 p = original.PixelGetNC(x, y);
            uint8_t* q = &packed[(size_t(y) * kWidth + x) * 3];
            q[0] = p.r, q[1] = p.g, q[2] = p.b;
        }
    cmsHTRANSFORM transform = cmsCreateTransform(cms.ProfileRGB(), TYPE_RGB_8, cms.ProfileDisp(), TYPE_RGB_8,
                                                 cms.IntentLCMS(), cms.TransformFlagLCMS());
    double peer = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = Clock::now();
        cmsDoTransform(transform, packed.data(), out.data(), cmsUInt32Number(packed.size() / 3));
        peer = std::min(peer, std::chrono::duration<double>(Clock::now() - start).count());
    }
    cmsDeleteTransform(transform);
    state.counters["x_lcms"] = total / double(state.iterations()) / peer;
}

BENCHMARK(BM_TransformDisp)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The colour filters that split their work into tiles on our pool: hue/saturation/value, colour
// balance, the ARGB channel operation and chromatic aberration, on an A4 600 dpi page (4961 x
// 7016) of one painted 32-bit layer, on one worker and over the pool. Each is timed beside the
// same per-pixel colour work by two peers on the same pixels in this process, with their own
// threads when ours run on the pool and with one thread otherwise (ImageMagick's thread
// resource, libvips' concurrency): ImageMagick's HSV modulation (convert -define
// modulate:colorspace=HSV -modulate 100,120,150) and libvips' sRGB2HSV, linear, HSV2sRGB.
// Counters: ours_ms, magick_ms, vips_ms and ours / peer.
// TOLVEX_FILTER_COLOUR_BENCH_SIDE makes the page a square of that side for a quick run.

// The peers come first: glib names a member "signals", which later headers may make a keyword.
#include <vips/vips.h>

#include "core/base/parallel.h"
#include "core/filters/channel_op.h"
#include "core/filters/chromatic_aberration.h"
#include "core/filters/color_balance.h"
#include "core/filters/filter_hsv.h"
#include <magick/MagickCore.h>

#include "canvas_document.h"
#include "elapsed.h"
#include "magick_policy.h"
#include "painted_tiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

using namespace kiln;
using Clock = std::chrono::steady_clock;

const int kWidth = bench::SideFromEnv("TOLVEX_FILTER_COLOUR_BENCH_SIDE", 4961);
const int kHeight = bench::SideFromEnv("TOLVEX_FILTER_COLOUR_BENCH_SIDE", 7016);

const CImageTile32& Painted() {
    static CImageTile32* image = [] {
        auto* p = new CImageTile32;
        PaintStrokesOverWash(*p, kWidth, kHeight, 9);
        return p;
    }();
    return *image;
}

const std::vector<TBpp32>& PaintedBytes() {
    static const auto* bytes = new std::vector<TBpp32>(PixelRows(Painted()));
    return *bytes;
}

using bench::Since;

struct TPeers {
    Image* magickPage = nullptr;
    MagickSizeType magickThreads = 1;
    int vipsThreads = 1;
    bool started = false;
};

const TPeers& Peers() {
    static const TPeers peers = [] {
        TPeers p;
        const std::filesystem::path policy = std::filesystem::temp_directory_path() / "kiln-colour-bench";
        std::filesystem::create_directories(policy);
        UseOwnMagickPolicy(policy);
        MagickCoreGenesis(nullptr, MagickFalse);
        p.magickThreads = GetMagickResourceLimit(ThreadResource);
        ExceptionInfo* e = AcquireExceptionInfo();
        p.magickPage =
            ConstituteImage(size_t(kWidth), size_t(kHeight), "BGRA", CharPixel, PaintedBytes().data(), e);
        DestroyExceptionInfo(e);
        if (VIPS_INIT("filter_colour_bench") == 0) {
            vips_cache_set_max(0);
            p.vipsThreads = vips_concurrency_get();
            p.started = p.magickPage != nullptr;
        }
        return p;
    }();
    return peers;
}

// Their threads, or one.
void PeerThreads(bool pool) {
    const TPeers& p = Peers();
    SetMagickResourceLimit(ThreadResource, pool ? p.magickThreads : 1);
    vips_concurrency_set(pool ? p.vipsThreads : 1);
}

// The page through ImageMagick's HSV modulation; the copy it works on is made untimed.
double MagickModulate() {
    ExceptionInfo* e = AcquireExceptionInfo();
    Image* copy = CloneImage(Peers().magickPage, 0, 0, MagickTrue, e);
    DestroyExceptionInfo(e);
    if (!copy) return -1;
    SetImageArtifact(copy, "modulate:colorspace", "HSV");
    const auto t0 = Clock::now();
    const bool ok = ModulateImage(copy, "100,120,150") == MagickTrue;
    const double ms = Since(t0);
    DestroyImage(copy);
    return ok ? ms : -1;
}

// The page to HSV, the hue turned and the saturation raised, and back, written to memory.
double VipsHsv() {
    const std::vector<TBpp32>& in = PaintedBytes();
    const auto t0 = Clock::now();
    VipsImage* image = vips_image_new_from_memory(in.data(), in.size() * sizeof(TBpp32), kWidth, kHeight, 4,
                                                  VIPS_FORMAT_UCHAR);
    VipsImage *srgb = nullptr, *hsv = nullptr, *moved = nullptr, *back = nullptr;
    double a[4] = {1, 1.2, 1, 1}, b[4] = {64, 0, 0, 0};
    bool ok = image && vips_copy(image, &srgb, "interpretation", VIPS_INTERPRETATION_sRGB, nullptr) == 0 &&
              vips_sRGB2HSV(srgb, &hsv, nullptr) == 0 &&
              vips_linear(hsv, &moved, a, b, 4, "uchar", TRUE, nullptr) == 0 &&
              vips_HSV2sRGB(moved, &back, nullptr) == 0;
    size_t size = 0;
    if (ok) g_free(vips_image_write_to_memory(back, &size));
    for (VipsImage* v : {back, moved, hsv, srgb, image})
        if (v) g_object_unref(v);
    const double ms = Since(t0);
    return ok && size > 0 ? ms : -1;
}

CFilterInfo WholePage() {
    CFilterInfo info;
    info.rect = NRECT(0, 0, kWidth, kHeight);
    return info;
}

// One filter of ours on a fresh copy of the page, against both peers. state.range(0): 1 for the
// pool (and the peers' own threads), 0 for one worker (and one thread each).
void OursAgainstColourPeers(benchmark::State& state, const std::function<bool(CImageTile32&)>& ours) {
    if (!Peers().started) {
        state.SkipWithError("ImageMagick or libvips does not start");
        return;
    }
    const bool pool = state.range(0) != 0;
    PeerThreads(pool);
    CImageTile32 image;
    double oursMs = 0, magickMs = 0, vipsMs = 0;
    bool ok = true;
    for (auto _ : state) {
        image.Copy(Painted());
        NSetMultiThread(pool);
        const auto t0 = Clock::now();
        ok = ours(image) && ok;
        const double o = Since(t0);
        NSetMultiThread(true);
        oursMs += o;
        state.SetIterationTime(o / 1e3);
        const double m = MagickModulate(), v = VipsHsv();
        ok = ok && m >= 0 && v >= 0;
        magickMs += m;
        vipsMs += v;
    }
    PeerThreads(true);
    if (!ok) state.SkipWithError("a run failed");
    const double n = double(state.iterations());
    state.counters["ours_ms"] = oursMs / n;
    state.counters["magick_ms"] = magickMs / n;
    state.counters["vips_ms"] = vipsMs / n;
    state.counters["ratio_magick"] = magickMs > 0 ? oursMs / magickMs : 0;
    state.counters["ratio_vips"] = vipsMs > 0 ? oursMs / vipsMs : 0;
}

void BM_FilterHSV(benchmark::State& state) {
    OursAgainstColourPeers(state,
                           [](CImageTile32& image) { return FilterHSV(WholePage(), image, 90, 1.2, 1.0); });
}

void BM_FilterBalance(benchmark::State& state) {
    TColorBalance balance;
    balance.red = 120, balance.blue = 60;
    OursAgainstColourPeers(state,
                           [&](CImageTile32& image) { return FilterBalance(WholePage(), image, balance); });
}

void BM_FilterChannelOp(benchmark::State& state) {
    OursAgainstColourPeers(state, [](CImageTile32& image) {
        return FilterChannelOp(WholePage(), image, ChannelA, ChannelB, ChannelMean, ChannelInvR);
    });
}

// Reads the untouched page, as the filter reads the page's copy of the layer.
void BM_FilterChromaticAberration(benchmark::State& state) {
    OursAgainstColourPeers(state, [](CImageTile32& image) {
        return FilterChromaticAberration(WholePage(), image, Painted(), 5, 2);
    });
}

} // namespace

BENCHMARK(BM_FilterHSV)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("pool")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_FilterBalance)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("pool")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_FilterChannelOp)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("pool")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_FilterChromaticAberration)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("pool")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

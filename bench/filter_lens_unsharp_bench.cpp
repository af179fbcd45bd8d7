// The lens blur and the unsharp mask on an A4 600 dpi page (4961 x 7016) of one painted 32-bit
// layer, each on one worker and over the pool, against peers doing the same work on the same
// pixels in this process with their own threads:
// - the unsharp mask at radius 10 against ImageMagick's UnsharpMaskImage (the convert program's
//   -unsharp 0x10+1+0) and libvips' sharpen (sigma 10);
// - the lens blur at radius 10 and 50, p 2 and 3, against libvips' approximate convolution
//   (conva) with a disc of the same radius: the mean of the same discs, without the powers.
// Counters: ours_ms, the peers' *_ms and the ratios ours / peer.
// The canvas previews of both dialogs at 100 % (filter_preview_cycle.h): the unsharp mask at
// radius 10, the lens blur at radius 10 and 50 until the preview is whole.
// TOLVEX_FILTER_LENS_BENCH_SIDE makes the page a square of that side for a quick run.

// The peers come first: glib names a member "signals", which later headers may make a keyword.
#include <vips/vips.h>

#include "app/filterdialogs/filter_lens_dialog.h"
#include "app/filterdialogs/filter_unsharp_dialog.h"
#include "core/base/parallel.h"
#include "core/filters/lens_blur.h"
#include "core/filters/unsharp_mask.h"
#include <magick/MagickCore.h>

#include "canvas_document.h"
#include "elapsed.h"
#include "filter_preview_cycle.h"
#include "magick_policy.h"
#include "painted_tiles.h"

#include <QSlider>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace kiln;
using Clock = std::chrono::steady_clock;

const int kWidth = bench::SideFromEnv("TOLVEX_FILTER_LENS_BENCH_SIDE", 4961);
const int kHeight = bench::SideFromEnv("TOLVEX_FILTER_LENS_BENCH_SIDE", 7016);

const CImageTile32& Painted() {
    static CImageTile32* image = [] {
        auto* p = new CImageTile32;
        PaintStrokesOverWash(*p, kWidth, kHeight, 5);
        return p;
    }();
    return *image;
}

const std::vector<TBpp32>& PaintedBytes() {
    static const auto* bytes = new std::vector<TBpp32>(PixelRows(Painted()));
    return *bytes;
}

using bench::Since;

bool VipsStarted() {
    static const bool started = VIPS_INIT("filter_lens_unsharp_bench") == 0;
    return started;
}

// A libvips operation on the painted pixels, written to memory.
template <class Op> bool VipsRun(Op op) {
    const std::vector<TBpp32>& in = PaintedBytes();
    VipsImage* image = vips_image_new_from_memory(in.data(), in.size() * sizeof(TBpp32), kWidth, kHeight, 4,
                                                  VIPS_FORMAT_UCHAR);
    VipsImage* out = nullptr;
    const bool ok = image && op(image, &out) == 0;
    size_t size = 0;
    if (ok) g_free(vips_image_write_to_memory(out, &size));
    if (out) g_object_unref(out);
    if (image) g_object_unref(image);
    return ok && size > 0;
}

bool VipsSharpen(double sigma) {
    return VipsRun([sigma](VipsImage* in, VipsImage** out) {
        // sharpen works on lightness; the painted layer is sRGB.
        VipsImage* srgb = nullptr;
        if (vips_copy(in, &srgb, "interpretation", VIPS_INTERPRETATION_sRGB, nullptr)) return -1;
        const int result = vips_sharpen(srgb, out, "sigma", sigma, nullptr);
        g_object_unref(srgb);
        return result;
    });
}

// The disc of radius r (the rows of the lens blur) as a mean kernel.
bool VipsDiscMean(int r) {
    return VipsRun([r](VipsImage* in, VipsImage** out) {
        VipsImage* mask = vips_image_new_matrix(2 * r + 1, 2 * r + 1);
        int n = 0;
        for (int dy = -r; dy <= r; ++dy) {
            const int a = int(std::sqrt(double(r * r - dy * dy)));
            for (int dx = -r; dx <= r; ++dx) {
                const bool inside = std::abs(dx) <= a;
                *VIPS_MATRIX(mask, dx + r, dy + r) = inside ? 1.0 : 0.0;
                n += inside;
            }
        }
        vips_image_set_double(mask, "scale", n);
        vips_image_set_double(mask, "offset", 0);
        const int result = vips_conva(in, out, mask, nullptr);
        g_object_unref(mask);
        return result;
    });
}

class CMagickUnsharp {
public:
    CMagickUnsharp() {
        const std::filesystem::path policy =
            std::filesystem::temp_directory_path() / "kiln-lens-unsharp-bench";
        std::filesystem::create_directories(policy);
        UseOwnMagickPolicy(policy);
        MagickCoreGenesis(nullptr, MagickFalse);
        ExceptionInfo* e = AcquireExceptionInfo();
        m_source =
            ConstituteImage(size_t(kWidth), size_t(kHeight), "BGRA", CharPixel, PaintedBytes().data(), e);
        DestroyExceptionInfo(e);
    }
    bool Unsharp(double sigma) {
        if (!m_source) return false;
        ExceptionInfo* e = AcquireExceptionInfo();
        Image* out = UnsharpMaskImage(m_source, 0.0, sigma, 1.0, 0.0, e);
        DestroyExceptionInfo(e);
        if (out) DestroyImage(out);
        return out != nullptr;
    }

private:
    Image* m_source = nullptr;
};

CMagickUnsharp& Magick() {
    static CMagickUnsharp* magick = new CMagickUnsharp();
    return *magick;
}

CFilterInfo WholePage() {
    CFilterInfo info;
    info.rect = NRECT(0, 0, kWidth, kHeight);
    return info;
}

// state.range(0): the radius; (1): p x 10; (2): 1 for rows over the pool.
void BM_LensBlur(benchmark::State& state) {
    if (!VipsStarted()) {
        state.SkipWithError("libvips does not start");
        return;
    }
    const int r = int(state.range(0));
    const double p = double(state.range(1)) / 10.0;
    const bool pool = state.range(2) != 0;
    double ours = 0, vips = 0;
    bool ok = true;
    for (auto _ : state) {
        CLensBlur lens;
        ok = lens.Init(WholePage(), Painted(), r, p) && ok;
        auto t0 = Clock::now();
        while (ok && !lens.Done()) ok = pool ? lens.ProcessMT(100) : lens.Process(100);
        const double o = Since(t0);
        ours += o;
        state.SetIterationTime(o / 1e3);
        t0 = Clock::now();
        ok = VipsDiscMean(r) && ok;
        vips += Since(t0);
    }
    if (!ok) state.SkipWithError("a run failed");
    const double n = double(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["vips_disc_ms"] = vips / n;
    state.counters["ratio_vips_disc"] = vips > 0 ? ours / vips : 0;
}

// state.range(0): the radius; (1): 1 for tiles over the pool.
void BM_UnsharpMask(benchmark::State& state) {
    if (!VipsStarted()) {
        state.SkipWithError("libvips does not start");
        return;
    }
    const double r = double(state.range(0));
    const bool pool = state.range(1) != 0;
    CImageTile32 image;
    double ours = 0, vips = 0, magick = 0;
    bool ok = true;
    for (auto _ : state) {
        image.Copy(Painted());
        NSetMultiThread(pool);
        auto t0 = Clock::now();
        ok = FilterUnsharpMask(WholePage(), image, r, 100) && ok;
        const double o = Since(t0);
        NSetMultiThread(true);
        ours += o;
        state.SetIterationTime(o / 1e3);
        t0 = Clock::now();
        ok = VipsSharpen(r) && ok;
        vips += Since(t0);
        t0 = Clock::now();
        ok = Magick().Unsharp(r) && ok;
        magick += Since(t0);
    }
    if (!ok) state.SkipWithError("a run failed");
    const double n = double(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["vips_ms"] = vips / n;
    state.counters["magick_ms"] = magick / n;
    state.counters["ratio_vips"] = vips > 0 ? ours / vips : 0;
    state.counters["ratio_magick"] = magick > 0 ? ours / magick : 0;
}

// state.range(0): the radius slider's position (80 is radius 10, 120 radius 50).
void BM_LensPreview(benchmark::State& state) {
    const int position = int(state.range(0));
    bench::TimePreviewAt100(
        state,
        [position](CDocument& document, CStatusSink& status) {
            auto form = std::make_unique<TFormFilterLens>(document, status);
            form->TrackBarRadius->setValue(position);
            return form;
        },
        [](TFormFilterLens& form) {
            form.InitProgressPreview();
            while (form.PreviewInProgress()) form.UpdateChild();
        });
}

void BM_UnsharpPreview(benchmark::State& state) {
    bench::TimePreviewAt100(
        state,
        [](CDocument& document, CStatusSink& status) {
            auto form = std::make_unique<TFormFilterUnsharp>(document, status);
            form->TrackBarRadius->setValue(80); // radius 10
            return form;
        },
        [](TFormFilterUnsharp& form) { form.UpdateChild(); });
}

} // namespace

BENCHMARK(BM_LensPreview)
    ->Arg(80)
    ->Arg(120)
    ->ArgName("position")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

BENCHMARK(BM_UnsharpPreview)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

BENCHMARK(BM_LensBlur)
    ->ArgsProduct({{10, 50}, {20, 30}, {0, 1}})
    ->ArgNames({"r", "p10", "pool"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK(BM_UnsharpMask)
    ->ArgsProduct({{10}, {0, 1}})
    ->ArgNames({"r", "pool"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The motion and radial blurs on an A4 600 dpi page (4961 x 7016) of one painted 32-bit layer, in
// place, on one worker and over the worker pool, against ImageMagick on the same pixels in this
// process with its own threads: MotionBlurImage (the convert program's -motion-blur) and
// RotationalBlurImage (-rotational-blur). ImageMagick's motion blur is one-sided and its radial
// blur turns about the centre instead of zooming from it, so the pairs share the amount of work,
// not the result: motion strength s takes 4s + 1 half-pixel samples per pixel (merged where they
// fall on one pixel) against ImageMagick's 4s + 1 taps (radius 2s, sigma 0.66s); radial strength
// 25 takes up to 101 samples per pixel against the rotation's 25 degrees. Counters: ours_ms,
// magick_ms and ours / magick.
// The motion blur dialog's canvas preview at 100 % (filter_preview_cycle.h), strength 4 and 64.
// TOLVEX_FILTER_MOTION_BENCH_SIDE makes the page a square of that side.
#include "app/filterdialogs/filter_motion_dialog.h"
#include "core/base/parallel.h"
#include "core/filters/motion_blur.h"
#include "core/filters/radial_blur.h"
#include <magick/MagickCore.h>

#include "canvas_document.h"
#include "elapsed.h"
#include "filter_preview_cycle.h"
#include "magick_policy.h"
#include "painted_tiles.h"

#include <QCheckBox>
#include <QSlider>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using namespace kiln;
using Clock = std::chrono::steady_clock;

const int kWidth = bench::SideFromEnv("TOLVEX_FILTER_MOTION_BENCH_SIDE", 4961);
const int kHeight = bench::SideFromEnv("TOLVEX_FILTER_MOTION_BENCH_SIDE", 7016);
// The direction of the motion rows: off both axes, so that samples fall on diagonal neighbours.
constexpr double kAngleDegrees = 30;

const CImageTile32& Painted() {
    static CImageTile32* image = [] {
        auto* p = new CImageTile32;
        PaintStrokesOverWash(*p, kWidth, kHeight, 4);
        return p;
    }();
    return *image;
}

using bench::Since;

// ImageMagick on the painted pixels, the image made outside the timing.
class CMagickPeer {
public:
    CMagickPeer() {
        const std::filesystem::path policy = std::filesystem::temp_directory_path() / "kiln-motion-bench";
        std::filesystem::create_directories(policy);
        UseOwnMagickPolicy(policy);
        MagickCoreGenesis(nullptr, MagickFalse);
        std::vector<TBpp32> bytes(size_t(kWidth) * size_t(kHeight));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) bytes[size_t(y) * kWidth + x] = Painted().PixelGet(x, y);
        ExceptionInfo* e = AcquireExceptionInfo();
        m_source = ConstituteImage(size_t(kWidth), size_t(kHeight), "BGRA", CharPixel, bytes.data(), e);
        DestroyExceptionInfo(e);
    }
    bool Motion(double strength) {
        return Run([&](ExceptionInfo* e) {
            return MotionBlurImage(m_source, 2 * strength, 0.66 * strength, kAngleDegrees, e);
        });
    }
    bool Rotational(double degrees) {
        return Run([&](ExceptionInfo* e) { return RotationalBlurImage(m_source, degrees, e); });
    }

private:
    template <class Blur> bool Run(Blur blur) {
        if (!m_source) return false;
        ExceptionInfo* e = AcquireExceptionInfo();
        Image* out = blur(e);
        DestroyExceptionInfo(e);
        if (out) DestroyImage(out);
        return out != nullptr;
    }
    Image* m_source = nullptr;
};

CMagickPeer& Magick() {
    static CMagickPeer* magick = new CMagickPeer();
    return *magick;
}

// ours(image) and peer() timed per iteration on a fresh copy of the page; pool selects the
// worker pool or one worker.
template <class Ours, class Peer> void Measure(benchmark::State& state, bool pool, Ours ours, Peer peer) {
    CImageTile32 image;
    CFilterInfo info;
    info.rect = NRECT(0, 0, kWidth, kHeight);
    double oursMs = 0, magickMs = 0;
    bool ok = true;
    const bool was = NMultiThread();
    for (auto _ : state) {
        image.Copy(Painted());
        NSetMultiThread(pool);
        auto t0 = Clock::now();
        ok = ours(info, image) && ok;
        const double o = Since(t0);
        NSetMultiThread(was);
        oursMs += o;
        state.SetIterationTime(o / 1e3);
        t0 = Clock::now();
        ok = peer() && ok;
        magickMs += Since(t0);
    }
    if (!ok) state.SkipWithError("a blur failed");
    const double n = double(state.iterations());
    state.counters["ours_ms"] = oursMs / n;
    state.counters["magick_ms"] = magickMs / n;
    state.counters["ratio_magick"] = magickMs > 0 ? oursMs / magickMs : 0;
}

// state.range(0): the strength; state.range(1): 1 for the worker pool.
void BM_MotionBlur(benchmark::State& state) {
    const double strength = double(state.range(0));
    Measure(
        state, state.range(1) != 0,
        [&](const CFilterInfo& info, CImageTile32& image) {
            return MotionBlur(&info, image, strength, kAngleDegrees * std::numbers::pi / 180);
        },
        [&] { return Magick().Motion(strength); });
}

BENCHMARK(BM_MotionBlur)
    ->ArgsProduct({{4, 64}, {0, 1}})
    ->ArgNames({"strength", "pool"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// state.range(0): the strength; the direction about 30 degrees, from a press on the pad.
void BM_MotionPreview(benchmark::State& state) {
    const int strength = int(state.range(0));
    bench::TimePreviewAt100(
        state,
        [strength](CDocument& document, CStatusSink& status) {
            auto form = std::make_unique<TFormFilterMotion>(document, status);
            form->CheckBoxPreview->setChecked(true);
            form->TrackBarStrength->setValue(strength);
            form->PaintBoxDirMouseDown(60, 48);
            return form;
        },
        [](TFormFilterMotion& form) { form.UpdateChild(); });
}

BENCHMARK(BM_MotionPreview)
    ->Arg(4)
    ->Arg(64)
    ->ArgName("strength")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The radial blur about the page's centre; state.range(0): the strength, state.range(1): pool.
void BM_RadialBlur(benchmark::State& state) {
    const double strength = double(state.range(0));
    Measure(
        state, state.range(1) != 0,
        [&](const CFilterInfo& info, CImageTile32& image) {
            return RadialBlur(&info, image, strength, kWidth / 2, kHeight / 2);
        },
        [&] { return Magick().Rotational(strength); });
}

BENCHMARK(BM_RadialBlur)
    ->ArgsProduct({{25}, {0, 1}})
    ->ArgNames({"strength", "pool"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace

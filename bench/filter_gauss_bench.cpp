// The Gaussian blur filter on an A4 600 dpi page (4961 x 7016) of one painted 32-bit layer.
// GaussBlurBox at radius 2, 8 (exact kernel), 9, 50 and 300 (box passes), on one thread, with
// its lines over the worker pool, and built aside over the pool under a progress callback as OK
// runs it (pool:2: rounds of bands, a report after each, the result placed at the end), against libvips'
// gaussblur and ImageMagick's BlurImage (the convert program's -blur 0x{r}) of the same pixels in this
// process, each with its own threads. Counters: ours_ms, vips_ms, magick_ms and the ratios ours / peer. Above
// radius 50 the peers' time grows with the radius (ImageMagick takes more than half an hour at 300), so there
// they blur a band of the page's top rows, full width, and their time is scaled by the page's
// height over the band's: the counters say "band_scaled".
// The preview cycle of the Gaussian blur dialog in a real document window, offscreen, at fit zoom
// and at 100 %: the work image copied again from the layer, blurred at radius 10 and the canvas
// repainted, as one slider step does; p50 and p99 against memcpy of the work image's bytes, and
// the 60 Hz frame (16.7 ms) at p99.
// TOLVEX_FILTER_GAUSS_BENCH_SIDE makes the page of the blur benchmarks a square of that side.

// The peers come first: glib names a member "signals", which Qt's headers make a keyword.
#include <vips/vips.h>

#include "app/docwindow/doc_canvas.h"
#include "app/filterdialogs/filter_gauss_dialog.h"
#include "core/engine/manga_layer.h"
#include "core/engine/tile_count.h"
#include "core/filters/gauss_blur.h"
#include "core/view/manga_view_filter.h"
#include <magick/MagickCore.h>

#include "canvas_document.h"
#include "elapsed.h"
#include "magick_policy.h"
#include "painted_a4_window.h"
#include "painted_tiles.h"
#include "shell_bench_app.h"
#include "step_against_memcpy.h"

#include <QSlider>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace kiln;
using Clock = std::chrono::steady_clock;

const int kWidth = bench::SideFromEnv("TOLVEX_FILTER_GAUSS_BENCH_SIDE", 4961);
const int kHeight = bench::SideFromEnv("TOLVEX_FILTER_GAUSS_BENCH_SIDE", 7016);

const CImageTile32& Painted() {
    static CImageTile32* image = [] {
        auto* p = new CImageTile32;
        PaintStrokesOverWash(*p, kWidth, kHeight, 3);
        return p;
    }();
    return *image;
}

// The painted pixels as B, G, R, A rows, the peers' input.
const std::vector<TBpp32>& PaintedBytes() {
    static const auto* bytes = new std::vector<TBpp32>(PixelRows(Painted()));
    return *bytes;
}

using bench::Since;

// Above this radius the peers blur a band of kPeerBandRows rows.
constexpr double kPeerBandAbove = 50;
constexpr int kPeerBandRows = 1024;

int PeerRows(double r) {
    return r > kPeerBandAbove ? std::min(kHeight, kPeerBandRows) : kHeight;
}

// libvips' Gaussian of sigma r, over the top rows of the page, to memory.
bool VipsBlur(double r, int rows) {
    const std::vector<TBpp32>& in = PaintedBytes();
    VipsImage* image = vips_image_new_from_memory(in.data(), size_t(kWidth) * size_t(rows) * sizeof(TBpp32),
                                                  kWidth, rows, 4, VIPS_FORMAT_UCHAR);
    VipsImage* out = nullptr;
    const bool ok = image && vips_gaussblur(image, &out, r, nullptr) == 0;
    size_t size = 0;
    if (ok) g_free(vips_image_write_to_memory(out, &size));
    if (out) g_object_unref(out);
    if (image) g_object_unref(image);
    return ok && size > 0;
}

// ImageMagick's separable Gaussian of sigma r, on the page or its band of top rows, made outside
// the timing.
class CMagickBlur {
public:
    CMagickBlur() {
        const std::filesystem::path policy = std::filesystem::temp_directory_path() / "kiln-gauss-bench";
        std::filesystem::create_directories(policy);
        UseOwnMagickPolicy(policy);
        MagickCoreGenesis(nullptr, MagickFalse);
        ExceptionInfo* e = AcquireExceptionInfo();
        m_page =
            ConstituteImage(size_t(kWidth), size_t(kHeight), "BGRA", CharPixel, PaintedBytes().data(), e);
        m_band = ConstituteImage(size_t(kWidth), size_t(std::min(kHeight, kPeerBandRows)), "BGRA", CharPixel,
                                 PaintedBytes().data(), e);
        DestroyExceptionInfo(e);
    }
    bool Blur(double r, int rows) {
        Image* source = rows == kHeight ? m_page : m_band;
        if (!source) return false;
        ExceptionInfo* e = AcquireExceptionInfo();
        Image* out = BlurImage(source, 0.0, r, e);
        DestroyExceptionInfo(e);
        if (out) DestroyImage(out);
        return out != nullptr;
    }

private:
    Image* m_page = nullptr;
    Image* m_band = nullptr;
};

CMagickBlur& Magick() {
    static CMagickBlur* magick = new CMagickBlur();
    return *magick;
}

// OK's progress callback, which goes on.
bool GoOn(CProgressCallbackInfo) {
    return true;
}

// state.range(0): the radius; state.range(1): 0 on one thread, 1 for lines over the pool, 2 for
// the pooled blur built aside under a progress callback.
void BM_GaussBlurBox(benchmark::State& state) {
    if (VIPS_INIT("filter_gauss_bench")) {
        state.SkipWithError("libvips does not start");
        return;
    }
    const double r = double(state.range(0));
    const int64_t mode = state.range(1);
    CImageTile32 image;
    CFilterInfo info;
    info.rect = NRECT(0, 0, kWidth, kHeight);
    double ours = 0, vips = 0, magick = 0;
    bool ok = true;
    const int peerRows = PeerRows(r);
    // The peers' time for the whole page.
    const double peerScale = double(kHeight) / double(peerRows);
    for (auto _ : state) {
        image.Copy(Painted());
        auto t0 = Clock::now();
        if (mode == 2) {
            info.callback = &GoOn;
            CGaussBlurAside<CImageTile32> aside;
            if (!aside.Build(info, image, r)) ok = false;
            aside.Place(info, image);
            info.callback = nullptr;
        } else if (mode == 1) {
            GaussBlurBoxMT(&info, &image, r);
        } else {
            GaussBlurBox(&info, &image, r);
        }
        const double o = Since(t0);
        ours += o;
        state.SetIterationTime(o / 1e3);
        t0 = Clock::now();
        ok = VipsBlur(r, peerRows) && ok;
        vips += Since(t0) * peerScale;
        t0 = Clock::now();
        ok = Magick().Blur(r, peerRows) && ok;
        magick += Since(t0) * peerScale;
    }
    if (!ok) state.SkipWithError("a peer failed");
    const double n = double(state.iterations());
    const std::string band = peerRows < kHeight ? "_band_scaled" : "";
    if (!band.empty()) state.SetLabel("peers on " + std::to_string(peerRows) + " rows, scaled to the page");
    state.counters["ours_ms"] = ours / n;
    state.counters["vips" + band + "_ms"] = vips / n;
    state.counters["magick" + band + "_ms"] = magick / n;
    state.counters["ratio_vips" + band] = vips > 0 ? ours / vips : 0;
    state.counters["ratio_magick" + band] = magick > 0 ? ours / magick : 0;
}

BENCHMARK(BM_GaussBlurBox)
    ->ArgsProduct({{2, 8, 9, 50, 300}, {0, 1, 2}})
    ->ArgNames({"r", "pool"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// state.range(0): 1 at fit zoom, 0 at 100 %.
void BM_PreviewCycle(benchmark::State& state) {
    bench::CShellBench shell;
    TMDIChild* child = bench::PaintedA4Window(shell, state);
    if (!child) return;
    if (state.range(0))
        child->FitWindow();
    else
        child->Zoom(1.0);
    QApplication::processEvents();
    TFormFilterGauss form(child->Document(), shell.form->DocHost().status);
    form.TrackBarRadius->setValue(80); // radius 10
    child->ViewFilter().WorkUpdate(32);
    const size_t workBytes = AllocatedTileBytes(child->ViewFilter().work32);
    // A first round outside the timing: the work tiles, the pool's threads and the canvas's
    // buffers are made once, not at every slider step.
    form.UpdateChild();
    QApplication::processEvents();
    bench::TimeStepAgainstMemcpy(state, workBytes, [&form] {
        form.UpdateChild();
        // The repaint the preview asked for, as the event loop would run it next.
        QApplication::processEvents();
    });
    child->ViewFilter().WorkClear();
    state.counters["frames_p99"] = state.counters["p99_ms"] / (1000.0 / 60.0);
}

BENCHMARK(BM_PreviewCycle)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("fit")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

} // namespace

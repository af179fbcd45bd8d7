// The canvas repaint of a 1920 x 1080 document window on a 20-layer A4 page at 600 dpi
// (4961 x 7016), every layer a semi-transparent painted wash over the middle of the page, the
// rulers and the default grid shown. The window copies every area it is given into a frame of
// its own, as a real window must at the least. Three measures, each with p50 and p99
// milliseconds per frame against memcpy of the same bytes in the same run:
// - Stroke: one pen sample (a 64 x 64 page-pixel dab painted into the top layer, its mipmaps and
//   dirt brought up to date outside the timing), then UpdateViewPart of its rectangle, at zoom
//   0.3, 1 and 3 and at zoom 1 turned by 30 degrees; the peer copies the bytes presented. The
//   p99 is set against a 60 Hz frame.
// - Pan: the hand starts (the margin bitmap is rendered), then 16-pixel hand scroll steps, one
//   quick repaint each; the peer copies the back buffer. The p99 is set against a 60 Hz frame,
//   and the steps that took longer than one are counted: on a busy machine the p99 of 256 steps
//   is the third-slowest step, which the machine's other work decides as much as the view.
// - Zoom: wheel steps in and out at a point, each a whole repaint, with the scroll cache warm
//   (the same steps again) or cold (emptied before each step); the peer copies the back buffer.
#include "core/base/manga_bench.h"
#include "core/base/parallel.h"
#include "core/base/view_window.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/view/manga_view.h"
#include "core/view/update_view_presets.h"
#include "percentile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <vector>

namespace kiln {
namespace {

constexpr int kPageWidth = 4961;
constexpr int kPageHeight = 7016;
constexpr int kLayers = 20;
constexpr int kWindowWidth = 1920;
constexpr int kWindowHeight = 1080;
// Every layer is painted over this page rectangle around the centre: more than the window
// shows at zoom 1 and beyond, with the mipmaps it gives.
const NRECT kPainted(kPageWidth / 2 - 1280, kPageHeight / 2 - 1024, 2560, 2048);
constexpr int kDab = 64;
constexpr double kFrameMs = 1000.0 / 60.0;

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

TBpp32 Painted(int x, int y, int k) {
    const int a = 40 + (x / 7 + y / 5 + k * 37) % 160;
    return TBpp32{uint8_t(x + y + k * 71), uint8_t(y / 2 + k * 29), uint8_t(x / 2 + k * 13), uint8_t(a)};
}

// Rows of area from one frame of the window's size into another.
void CopyArea(uint8_t* to, const uint8_t* from, int64_t stride, const NRECT& area) {
    for (int y = area.y; y < area.Bottom(); ++y)
        std::memcpy(to + y * stride + int64_t{area.x} * 4, from + y * stride + int64_t{area.x} * 4,
                    size_t(area.width) * 4);
}

// What a document window does at the least with what it is given: a copy into its frame.
class CopyingWindow : public CViewWindow {
public:
    void Present(const TWindowPixels& bitmap, const NRECT& area) override {
        frame.resize(size_t(bitmap.bytesPerLine) * size_t(bitmap.height));
        CopyArea(frame.data(), bitmap.pixels, bitmap.bytesPerLine, area);
        bytes += uint64_t(area.width) * uint64_t(area.height) * 4;
    }
    std::vector<uint8_t> frame;
    uint64_t bytes = 0;
};

struct Fixture {
    CMangaSystem system;
    CMangaEngine page{nullptr, &system};
    CMangaView view;
    CMangaLayer* top = nullptr;

    Fixture() {
        page.Initialize(kPageWidth, kPageHeight);
        page.SetDpi(600);
        page.checkerBG = false;
        page.bgColor = Bpp32(0xFFFFFFFF);
        for (int k = 0; k < kLayers; ++k) {
            int index = 0;
            top = page.AddLayer32(&index, false, false);
            for (int y = kPainted.y; y < kPainted.Bottom(); ++y)
                for (int x = kPainted.x; x < kPainted.Right(); ++x)
                    top->img32.PixelSet(x, y, Painted(x, y, k));
            top->OnUpdate();
        }
        view.Initialize(&page);
        view.ResizeView(kWindowWidth, kWindowHeight);
    }
    // Zoom, turn and a centred page; one whole repaint.
    void Place(double zoom, double degrees, CViewWindow* window) {
        view.Info().SetZoom(zoom);
        view.Info().SetRot(degrees * std::numbers::pi / 180.0);
        view.SetViewCenter();
        view.AddDirty();
        view.UpdateView(window);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

struct Timings {
    Timings() { MangaBench().ClearUV(); }
    std::vector<double> ours, peer;
    // The repaint's stages, ms per frame, from the engine's timing table (whole milliseconds
    // per stage, so only a mean over many frames says something).
    void ReportStages() const {
        static const char* const kStages[] = {"resize tmp",   "resize shown",  "vector caches", "draw shown",
                                              "shown to tmp", "tmp to window", "post"};
        std::printf("  stages (ms per frame):");
        for (int slot = 10; slot <= 16; ++slot)
            std::printf(" %s %.2f%s", kStages[slot - 10], MangaBench().Ms(slot) / double(ours.size()),
                        slot < 16 ? "," : "\n");
    }
    void Report(benchmark::State& state, const char* what, double limitMs) {
        const double p50 = bench::Percentile(ours, 0.5), p99 = bench::Percentile(ours, 0.99);
        const double peer50 = bench::Percentile(peer, 0.5), peer99 = bench::Percentile(peer, 0.99);
        std::printf("%s: p50 %.3f ms, p99 %.3f ms; memcpy p50 %.3f ms, p99 %.3f ms; p50 ours/memcpy %.1f",
                    what, p50, p99, peer50, peer99, p50 / peer50);
        int over = 0;
        for (const double ms : ours) over += ms > limitMs ? 1 : 0;
        if (limitMs > 0)
            std::printf("; p99 / 60 Hz frame %.2f, %d of %zu over a frame", p99 / limitMs, over, ours.size());
        std::printf("\n");
        state.counters["p50_ms"] = p50;
        state.counters["p99_ms"] = p99;
        state.counters["memcpy_p50_ms"] = peer50;
        state.counters["memcpy_p99_ms"] = peer99;
        state.counters["p50/memcpy"] = p50 / peer50;
        if (limitMs > 0) {
            state.counters["p99/frame"] = p99 / limitMs;
            state.counters["over_frame"] = over;
        }
        state.counters["cores"] = NProcessorNum();
    }
};

void BM_StrokeRepaint(benchmark::State& state) {
    Fixture& f = Shared();
    CopyingWindow window;
    const double zoom = double(state.range(0)) / 100.0, degrees = double(state.range(1));
    f.Place(zoom, degrees, &window);
    std::vector<uint8_t> copy(size_t(kWindowWidth) * kWindowHeight * 4);
    Timings t;
    uint64_t presented = 0;
    int sample = 0;
    for (auto _ : state) {
        // The pen sample: a dab along a path the window shows at every zoom.
        const int x = kPageWidth / 2 - 280 + (sample * 9) % 560,
                  y = kPageHeight / 2 - 150 + (sample * 5) % 300;
        const NRECT dab(x, y, kDab, kDab);
        for (int j = dab.y; j < dab.Bottom(); ++j)
            for (int i = dab.x; i < dab.Right(); ++i) f.top->img32.PixelSet(i, j, Painted(i + sample, j, 3));
        f.top->OnUpdate(dab.x, dab.y, dab.width, dab.height);
        f.view.AddDirtyAfterStroke(dab.x, dab.y, dab.width, dab.height);
        ++sample;

        CUpdateViewState repaint;
        const auto t0 = Clock::now();
        f.view.UpdateViewPart(&window, dab.x, dab.y, dab.width, dab.height, repaint);
        const auto t1 = Clock::now();
        NRECT area = repaint.updated;
        area.Clip(kWindowWidth, kWindowHeight);
        const CImage32& back = f.view.BackBuffer();
        CopyArea(copy.data(), reinterpret_cast<const uint8_t*>(back.PixelAddressNC(0, 0)), back.bytesPerLine,
                 area);
        benchmark::DoNotOptimize(copy.data());
        const auto t2 = Clock::now();
        presented += uint64_t(area.width) * uint64_t(area.height) * 4;
        t.ours.push_back(Ms(t0, t1));
        t.peer.push_back(Ms(t1, t2));
        state.SetIterationTime(Ms(t0, t1) / 1000.0);
    }
    char what[96];
    std::snprintf(what, sizeof what, "stroke sample at zoom %.1f, %.0f degrees, %.0f bytes presented", zoom,
                  degrees, double(presented) / double(t.ours.size()));
    t.Report(state, what, kFrameMs);
    state.counters["bytes_presented"] = double(presented) / double(t.ours.size());
}

BENCHMARK(BM_StrokeRepaint)
    ->ArgNames({"zoom%", "deg"})
    ->Args({30, 0})
    ->Args({100, 0})
    ->Args({300, 0})
    ->Args({100, 30})
    ->Iterations(400)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A whole frame of the back buffer copied, the peer of the whole-window repaints.
double CopyBack(const CImage32& back, std::vector<uint8_t>& copy) {
    const auto t0 = Clock::now();
    std::memcpy(copy.data(), back.PixelAddressNC(0, 0), copy.size());
    benchmark::DoNotOptimize(copy.data());
    return Ms(t0, Clock::now());
}

void BM_HandPan(benchmark::State& state) {
    Fixture& f = Shared();
    CopyingWindow window;
    f.Place(double(state.range(0)) / 100.0, 0, &window);
    CUpdateViewState start = HandStartState();
    f.view.UpdateView(&window, start);
    std::vector<uint8_t> copy(size_t(kWindowWidth) * kWindowHeight * 4);
    Timings t;
    int step = 0;
    for (auto _ : state) {
        // Back and forth over 1024 pixels, 16 at a time.
        f.view.Info().AddViewOnWindow((step / 64) % 2 ? -16.0 : 16.0, 0.0);
        ++step;
        CUpdateViewState move = HandMoveState();
        const auto t0 = Clock::now();
        f.view.UpdateView(&window, move);
        const auto t1 = Clock::now();
        t.ours.push_back(Ms(t0, t1));
        t.peer.push_back(CopyBack(f.view.BackBuffer(), copy));
        state.SetIterationTime(Ms(t0, t1) / 1000.0);
    }
    char what[64];
    std::snprintf(what, sizeof what, "16-pixel hand scroll at zoom %.1f", double(state.range(0)) / 100.0);
    t.Report(state, what, kFrameMs);
    t.ReportStages();
}

BENCHMARK(BM_HandPan)
    ->ArgNames({"zoom%"})
    ->Arg(30)
    ->Arg(100)
    ->Iterations(256)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ZoomStep(benchmark::State& state) {
    Fixture& f = Shared();
    CopyingWindow window;
    const bool cold = state.range(0) != 0;
    f.Place(0.5, 0, &window);
    std::vector<uint8_t> copy(size_t(kWindowWidth) * kWindowHeight * 4);
    Timings t;
    int step = 0, hits = 0;
    const int cx = kWindowWidth / 2 + 131, cy = kWindowHeight / 2 - 77;
    for (auto _ : state) {
        if (cold) f.view.DisposeScrollCache();
        // 0.5 up to 2 and back: four steps in, four out.
        const bool in = step % 8 < 4;
        ++step;
        const auto t0 = Clock::now();
        if (in)
            f.view.Event().OnZoomIn(&window, cx, cy);
        else
            f.view.Event().OnZoomOut(&window, cx, cy);
        const auto t1 = Clock::now();
        hits += f.view.ScrollCache().HitPercent();
        t.ours.push_back(Ms(t0, t1));
        t.peer.push_back(CopyBack(f.view.BackBuffer(), copy));
        state.SetIterationTime(Ms(t0, t1) / 1000.0);
    }
    char what[80];
    std::snprintf(what, sizeof what, "zoom step, scroll cache %s (%d %% of cells found)",
                  cold ? "cold" : "warm", hits / int(t.ours.size()));
    t.Report(state, what, 0);
    t.ReportStages();
    state.counters["cells_found_%"] = double(hits) / double(t.ours.size());
}

BENCHMARK(BM_ZoomStep)
    ->ArgNames({"cold"})
    ->Arg(0)
    ->Arg(1)
    ->Iterations(64)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln

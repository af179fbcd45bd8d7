// Dragging a floating transform on the canvas: an A4 page at 600 dpi (4961 x 7016) whose one
// painted layer is lifted whole into a rotate-and-zoom transform, shown in a 1920 x 1080 window
// at zoom 0.25. Each iteration is one pointer move through the input dispatcher: the tool state
// machine's TransformOp and the transform repaint it asks for, for a move of the picture, a turn
// from outside it and a corner stretch. The peer is memcpy of the rows the move repainted (the
// areas it presented) out of the back buffer, in the same run; p50, p90 and p99 milliseconds per
// move are reported, with the p90 against a 120 Hz frame (the one a drag must keep up with on
// such a screen), the p99 against a 60 Hz frame and the share of the window repainted; each
// gesture starts with its press, so its first move is among those timed. The
// busy_ counters are the processor time of a move, the window's thread alone and the whole
// process (the drawing pool included), which other work on the machine does not inflate.
#include "canvas_document.h"
#include "core/base/view_window.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/view/manga_view.h"
#include "percentile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <time.h>
#include <vector>

namespace kiln {
namespace {

constexpr int kPageWidth = 4961;
constexpr int kPageHeight = 7016;
constexpr int kWindowWidth = 1920;
constexpr int kWindowHeight = 1080;
constexpr double kZoom = 0.25;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kFastFrameMs = 1000.0 / 120.0;
// The painted part of the layer, which the lift takes: 900 x 900 window pixels at the zoom.
const NRECT kPainted(680, 1708, 3600, 3600);

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// The rows of area out of one image of the given row length into another.
void CopyArea(uint8_t* to, const uint8_t* from, int bytesPerLine, const NRECT& area) {
    for (int y = area.y; y < area.y + area.height; ++y)
        std::memcpy(to + int64_t(y) * bytesPerLine + int64_t(area.x) * 4,
                    from + int64_t(y) * bytesPerLine + int64_t(area.x) * 4, size_t(area.width) * 4);
}

// What a document window does at the least with what it is given: a copy into its frame. It
// keeps the areas it was given, which the peer copies again.
class CopyingWindow : public CViewWindow {
public:
    void Present(const TWindowPixels& bitmap, const NRECT& area) override {
        frame.resize(size_t(bitmap.bytesPerLine) * size_t(bitmap.height));
        CopyArea(frame.data(), bitmap.pixels, bitmap.bytesPerLine, area);
        areas.push_back(area);
    }
    std::vector<uint8_t> frame;
    std::vector<NRECT> areas;
};

CMangaSystem& System() {
    static CMangaSystem* system = new CMangaSystem;
    return *system;
}

struct Fixture : bench::TCanvasDocument {
    CopyingWindow window;

    Fixture() : TCanvasDocument(kWindowWidth, kWindowHeight, &System()) {
        page.Initialize(kPageWidth, kPageHeight);
        page.SetDpi(600);
        int index = 0;
        CMangaLayer* layer = page.AddLayer32(&index, false, false);
        for (int y = kPainted.y; y < kPainted.y + kPainted.height; ++y)
            for (int x = kPainted.x; x < kPainted.x + kPainted.width; ++x)
                layer->img32.PixelSet(x, y, TBpp32{uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255});
        layer->OnUpdate();
        view.Info().SetZoom(kZoom);
        view.SetViewCenter();
        view.Floating().BeginTransform();
        view.AddDirty();
        view.UpdateView(&window);
        WarmUp();
    }
    // A view's first partial repaint ever sizes its work images; an artist's window has done so
    // long before a transform (every stroke repaints in part), so one short drag goes untimed.
    void WarmUp() {
        CMangaViewFloating& floating = view.Floating();
        const CVector2d at =
            Client(floating.area.x + floating.area.width / 2.0, floating.area.y + floating.area.height / 2.0);
        event.OnMouseDown(&window, ButtonLeft, at.x, at.y, 1.0);
        for (int i = 1; i <= 2; ++i) event.OnMouseMove(&window, ButtonLeft, at.x + 2 * i, at.y, 1.0);
        event.OnMouseUp(&window, ButtonLeft, at.x, at.y, 1.0);
    }
    CVector2d Client(double x, double y) const {
        CVector2d c;
        view.ImageToClient(x, y, &c.x, &c.y);
        return c;
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// Gesture 0 moves the picture from its centre, 1 turns it from outside, 2 stretches a corner
// with the centre fixed; each move goes 2 client pixels along a circle so every move changes it.
void BM_TransformDrag(benchmark::State& state) {
    Fixture& f = Shared();
    const int gesture = int(state.range(0));
    CMangaViewFloating& floating = f.view.Floating();
    floating.ofsX = floating.ofsY = floating.rot = 0.0;
    floating.zoomX = floating.zoomY = 1.0;
    const NRECT area = floating.area;
    const CVector2d centre(area.x + area.width / 2.0, area.y + area.height / 2.0);
    const CVector2d start = gesture == 0   ? f.Client(centre.x, centre.y)
                            : gesture == 1 ? f.Client(area.x - 400.0, centre.y)
                                           : f.Client(area.x + area.width, area.y + area.height);
    f.event.OnMouseDown(&f.window, ButtonLeft, start.x, start.y, 1.0);
    const CImage32& back = f.view.BackBuffer();
    std::vector<uint8_t> copy(size_t(back.bytesPerLine) * size_t(back.height), 1);
    const auto* pixels = reinterpret_cast<const uint8_t*>(back.PixelAddressNC(0, 0));
    std::vector<double> ours, peer, busy, busyAll;
    double repainted = 0;
    int step = 0;
    for (auto _ : state) {
        const double a = step++ * 0.05;
        const double x = start.x + 40 * std::sin(a), y = start.y + 40 * (1 - std::cos(a));
        f.window.areas.clear();
        const double c0 = CpuMs(CLOCK_THREAD_CPUTIME_ID), a0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        const auto t0 = Clock::now();
        f.event.OnMouseMove(&f.window, ButtonLeft, x, y, 1.0);
        const auto t1 = Clock::now();
        busy.push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - c0);
        busyAll.push_back(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - a0);
        for (const NRECT& area : f.window.areas) CopyArea(copy.data(), pixels, back.bytesPerLine, area);
        benchmark::DoNotOptimize(copy.data());
        const auto t2 = Clock::now();
        ours.push_back(Ms(t0, t1));
        peer.push_back(Ms(t1, t2));
        for (const NRECT& area : f.window.areas) repainted += double(area.width) * area.height;
        state.SetIterationTime(Ms(t0, t1) / 1000.0);
    }
    f.event.OnMouseUp(&f.window, ButtonLeft, start.x, start.y, 1.0);
    // A gesture that changed nothing measured nothing.
    const bool changed =
        floating.ofsX != 0 || floating.ofsY != 0 || floating.rot != 0 || floating.zoomX != 1.0;
    if (!changed) {
        state.SkipWithError("the drag left the transform as it was");
        return;
    }
    const double p50 = bench::Percentile(ours, 0.5), p90 = bench::Percentile(ours, 0.9);
    const double p99 = bench::Percentile(ours, 0.99);
    const double peer50 = bench::Percentile(peer, 0.5), peer90 = bench::Percentile(peer, 0.9);
    const double peer99 = bench::Percentile(peer, 0.99);
    static const char* const kGestures[] = {"move", "turn", "corner stretch"};
    const double share = repainted / double(ours.size()) / (double(kWindowWidth) * kWindowHeight);
    const double busy50 = bench::Percentile(busy, 0.5), busy99 = bench::Percentile(busy, 0.99);
    const double busyAll50 = bench::Percentile(busyAll, 0.5), busyAll99 = bench::Percentile(busyAll, 0.99);
    std::printf(
        "transform %s per move: p50 %.3f ms, p90 %.3f ms, p99 %.3f ms; memcpy of the repainted rows "
        "p50 %.3f ms, p90 %.3f ms, p99 %.3f ms; ours/memcpy p50 %.1f, p90 %.1f; p90 / 120 Hz frame "
        "%.2f; p99 / 60 Hz frame %.2f; %.0f%% of the window repainted; busy window thread p50 %.3f ms, "
        "p99 %.3f ms, all threads p50 %.3f ms, p99 %.3f ms\n",
        kGestures[gesture], p50, p90, p99, peer50, peer90, peer99, p50 / peer50, p90 / peer90,
        p90 / kFastFrameMs, p99 / kFrameMs, share * 100, busy50, busy99, busyAll50, busyAll99);
    state.counters["p50_ms"] = p50;
    state.counters["p90_ms"] = p90;
    state.counters["p99_ms"] = p99;
    state.counters["memcpy_p50_ms"] = peer50;
    state.counters["memcpy_p99_ms"] = peer99;
    state.counters["p50/memcpy"] = p50 / peer50;
    state.counters["p90/memcpy"] = p90 / peer90;
    state.counters["p90/frame120"] = p90 / kFastFrameMs;
    state.counters["p99/frame"] = p99 / kFrameMs;
    state.counters["window_share"] = share;
    state.counters["busy_p50_ms"] = busy50;
    state.counters["busy_p99_ms"] = busy99;
    state.counters["busy_all_p50_ms"] = busyAll50;
    state.counters["busy_all_p99_ms"] = busyAll99;
}

BENCHMARK(BM_TransformDrag)
    ->ArgNames({"gesture"})
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(120)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln

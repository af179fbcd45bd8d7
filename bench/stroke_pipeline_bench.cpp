// The stroke pipeline as an artist meets it, on an A4 page at 600 dpi (4961 x 7016) whose 32-bit
// layer is painted all over, the view looking at another part of the page (repaints cost
// nothing here):
// - StrokeSample: one recorded 240 Hz stroke given to the document's input dispatcher, radius 5
//   and 50 through the pen road (the tablet reader's samples, OnWintabMove), 300 through the
//   mouse road (brushes wider than 100 draw from mouse moves). Per sample the point is admitted,
//   added, rendered, blended onto the layer from its pre-stroke copy and the layer's mipmaps are
//   refreshed: p50 and p99 milliseconds, against the 4 ms between samples of a 240 Hz pen and
//   against libmypaint's mypaint_brush_stroke_to on the same samples at the same radius and
//   dab spacing.
// - StrokeClose: the pen-up close of that stroke (final re-feed, one undo record of the cells
//   the stroke drew into, tile optimisation, copy update, thumbnail) against snappy compressing
//   the pixels of the stroke's whole rectangle. A record of at most 256 cells is kept raw at the
//   close and compressed once the window is idle, a share per turn of its event loop: idle_ms
//   is that compression, off the pen, and share_max_ms the longest share, which a press that
//   comes meanwhile waits for.
#include "core/base/tablet.h"
#include "core/base/tick.h"
#include "core/control/detached_view.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/filters/raster_services.h"
#include "mypaint_stroke_peer.h"
#include "painted_tiles.h"

#include <benchmark/benchmark.h>
#include <snappy.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace kiln {
namespace {

using bench::kPenIntervalMs;
using bench::kStrokeSamples;
using bench::Ms;
using bench::StrokeRun;
using Clock = bench::StrokeClock;

constexpr int kWidth = 4961;
constexpr int kHeight = 7016;
constexpr double kCentreY = kHeight / 2;

// Page pixels are client pixels; nothing the view shows is touched by the stroke.
class AwayView : public CDetachedView {
public:
    int ClientWidth() const override { return kWidth; }
    int ClientHeight() const override { return kHeight; }
    bool CursorInside() const override { return true; }
};

class PenReader : public CTablet {
public:
    PenReader() { SetOpen(true, 0, true); }
    void Near(bool near) { OnProximity(near); }
};

uint32_t g_tick = 0;
uint32_t BenchTick() {
    return g_tick;
}

// A document with a painted A4 layer and a brush of radius r.
struct Document {
    explicit Document(double r) {
        page.Initialize(kWidth, kHeight, Layer32bpp);
        PaintStrokesOverWash(page.ActiveLayer()->img32, kWidth, kHeight, 1);
        page.ActiveLayer()->OnUpdate();
        page.UpdateCopy();
        view.Initialize(&page);
        event.Initialize(&view, &tool, &undo, &control);
        event.SetSystem(&system);
        event.SetTablet(&reader);
        // The main window turns the low-latency road on when it is made.
        control.lowLatency = true;
        control.brush.size = control.brush.registeredSize = 2 * r;
    }

    CMangaAlign align;
    CMangaSystem system;
    CMangaEngine page{&align, &system};
    AwayView view;
    CMangaTool tool;
    CMangaControl control;
    CMangaUndo undo;
    PenReader reader;
    CMangaEvent event;
};

// The stroke through the dispatcher, the pen road or the mouse road; the close's milliseconds.
StrokeRun OurStroke(Document& d, bool mouse, double* closeMs) {
    StrokeRun run;
    d.reader.Near(!mouse);
    const CVector2<double> first = bench::StrokeSample(0, kCentreY);
    // The window's press: the mouse road's first point; with the pen near it draws nothing.
    d.event.OnMouseDown(nullptr, ButtonLeft, first.x, first.y, 1.0);
    double length = 0;
    bool closed = false;
    for (int k = mouse ? 1 : 0; k < kStrokeSamples; ++k) {
        const CVector2<double> s = bench::StrokeSample(k, kCentreY);
        if (k > 0)
            length += std::hypot(s.x - bench::StrokeSample(k - 1, kCentreY).x,
                                 s.y - bench::StrokeSample(k - 1, kCentreY).y);
        g_tick = uint32_t(k * kPenIntervalMs);
        const auto t0 = Clock::now();
        if (mouse)
            d.event.OnMouseMove(nullptr, ButtonLeft, s.x, s.y, 1.0);
        else
            d.event.OnWintabMove(nullptr, s.x, s.y, 1.0, 1.0, &closed);
        run.ms.push_back(Ms(Clock::now() - t0));
    }
    const CVector2<double> last = bench::StrokeSample(kStrokeSamples - 1, kCentreY);
    g_tick += 5;
    const auto t0 = Clock::now();
    if (mouse)
        d.event.OnMouseUp(nullptr, ButtonLeft, last.x, last.y, 1.0);
    else
        d.event.OnWintabMove(nullptr, last.x, last.y, 0.0, 1.0, &closed);
    *closeMs = Ms(Clock::now() - t0);
    if (!mouse) d.event.OnMouseUp(nullptr, ButtonLeft, last.x, last.y, 1.0);
    run.dabs = std::ceil(length / bench::DrawnPenSpacing(d.control.brush, d.control.brush.Width(1.0),
                                                         d.control.brush.Width(1.0) / 2));
    return run;
}

// One document per radius, painted once.
Document& DocumentFor(double r) {
    static std::map<double, std::unique_ptr<Document>> documents;
    auto& d = documents[r];
    if (!d) d = std::make_unique<Document>(r);
    return *d;
}

// The pixels of r of the layer, row after row.
std::vector<TBpp32> RectPixels(const CImageTile32& image, const NRECT& r) {
    std::vector<TBpp32> pixels;
    pixels.reserve(size_t(r.width) * size_t(r.height));
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) pixels.push_back(image.PixelGet(x, y));
    return pixels;
}

void BM_StrokeSample(benchmark::State& state) {
    InstallRasterServices();
    NSetTickSource(&BenchTick);
    const double r = double(state.range(0));
    const bool mouse = 2 * r > 100;
    Document& d = DocumentFor(r);
    const double matched = r / bench::DrawnPenSpacing(d.control.brush, 2 * r, r);
    StrokeRun ours, mypaint;
    double closeMs = 0;
    for (auto _ : state) {
        const StrokeRun run = OurStroke(d, mouse, &closeMs);
        state.SetIterationTime(run.Total() / 1000.0);
        ours.Add(run);
        mypaint.Add(bench::MyPaintStroke(r, matched, kWidth, kHeight, kCentreY));
    }
    NSetTickSource(nullptr);
    state.counters["p50_ms"] = ours.P(0.5);
    state.counters["p99_ms"] = ours.P(0.99);
    state.counters["p99/4ms"] = ours.P(0.99) / kPenIntervalMs;
    state.counters["dabs/sample"] = ours.DabsPerSample();
    state.counters["mypaint_p50_ms"] = mypaint.P(0.5);
    state.counters["mypaint_p99_ms"] = mypaint.P(0.99);
    state.counters["mypaint_dabs/sample"] = mypaint.DabsPerSample();
    state.counters["mypaint_time/ours"] = mypaint.Total() / ours.Total();
}

void BM_StrokeClose(benchmark::State& state) {
    InstallRasterServices();
    NSetTickSource(&BenchTick);
    const double r = double(state.range(0));
    Document& d = DocumentFor(r);
    double closeTotal = 0, idleTotal = 0, shareMax = 0, snappyTotal = 0, pixels = 0;
    for (auto _ : state) {
        double closeMs = 0;
        OurStroke(d, 2 * r > 100, &closeMs);
        state.SetIterationTime(closeMs / 1000.0);
        closeTotal += closeMs;
        while (d.undo.HasDeferred()) {
            const auto share = Clock::now();
            d.undo.CompressDeferred(size_t{1} << 20);
            const double ms = Ms(Clock::now() - share);
            idleTotal += ms;
            shareMax = std::max(shareMax, ms);
        }
        const NRECT rect = d.undo.NextUndo()->m_rect;
        const std::vector<TBpp32> raw = RectPixels(d.page.copy32, rect);
        std::vector<char> packed(snappy::MaxCompressedLength(raw.size() * sizeof(TBpp32)));
        size_t packedLength = 0;
        const auto t0 = Clock::now();
        snappy::RawCompress(reinterpret_cast<const char*>(raw.data()), raw.size() * sizeof(TBpp32),
                            packed.data(), &packedLength);
        snappyTotal += Ms(Clock::now() - t0);
        pixels += double(raw.size());
        benchmark::DoNotOptimize(packedLength);
    }
    NSetTickSource(nullptr);
    const double n = double(state.iterations());
    state.counters["close_ms"] = closeTotal / n;
    state.counters["idle_ms"] = idleTotal / n;
    state.counters["share_max_ms"] = shareMax;
    state.counters["snappy_ms"] = snappyTotal / n;
    state.counters["close/snappy"] = snappyTotal > 0 ? closeTotal / snappyTotal : 0;
    state.counters["rect_mpix"] = pixels / n / 1e6;
}

void Radii(benchmark::internal::Benchmark* b) {
    for (int r : {5, 50, 300}) b->Arg(r);
    b->ArgName("r");
}

BENCHMARK(BM_StrokeSample)->Apply(Radii)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeClose)->Apply(Radii)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln

// The pen as an artist meets it, on a 4096 x 4096 32-bit layer, radii 2, 10, 50 and 200:
// - PenDab: dabs per second of the renderer's pen dab (coverage into the work buffer), and in
//   the same run libmypaint's mypaint_surface_draw_dab of the same radius and hardness at the
//   same positions on its fixed tiled surface, rendered by end_atomic.
// - PenStroke: a 1,000-sample stroke fed point by point as the stroke pipeline does (renderer
//   Update: dabs, restore from the pre-stroke copy, blend), with p50 and p99 milliseconds per
//   sample against the 4 ms between samples of a 240 Hz pen; and the same path through
//   mypaint_brush_stroke_to (with end_atomic per sample) at equal radius and hardness, once
//   ("matched") placing as many dabs as we do and once at libmypaint's default spacing. Both
//   report their dabs per sample (ours: the path length over the drawn spacing; libmypaint's:
//   calls of its surface's draw_dab).
// "ratio" is our time over libmypaint's (matched for the stroke). Every row runs twice: pool 0
// with one thread each side, pool 1 with our worker pool and libmypaint's OpenMP on every
// processor; pool 1 is what an artist's stroke meets.
#include "core/brush/brush_info.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/manga_brush.h"
#include "core/engine/manga_density.h"
#include "core/filters/raster_services.h"
#include "mypaint_stroke_peer.h"
#include "mypaint_threads.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kiln {
namespace {

using bench::CMyPaintPeer;
using bench::kPenIntervalMs;
using bench::kStrokeSamples;
using bench::Ms;
using bench::MyPaintStroke;
using bench::StrokeRun;
using Clock = bench::StrokeClock;

constexpr int kSide = 4096;

double RadiusOf(const benchmark::State& state) {
    return double(state.range(0));
}

// Dab positions step along a diagonal so that every dab lands partly on fresh pixels.
double DabCentre(int64_t i) {
    return kSide / 2 + double(i % 400) * 1.5;
}

// The stroke: a wave across the layer, 4 to 8 pixels between samples, as a quick pen stroke.
CVector2<double> StrokeSample(int k) {
    return bench::StrokeSample(k, kSide / 2);
}

// What a layer brings to the renderer: the layer, its pre-stroke copy and the work buffers.
struct Target {
    CImageTile32 layer, saved;
    CMangaDensity density;
    CBrushInfo brush;
    CMangaBrushUpdateInfo info;
    CMangaBrush renderer;

    explicit Target(double r) {
        layer.Resize(kSide, kSide);
        saved.Resize(kSide, kSide);
        density.ResizeDensity(kSide, kSide);
        info.width = 2 * r;
        renderer.SetType(BrushPen);
        renderer.Set32(&layer, &saved, &density, nullptr);
    }
};

void BM_PenDab(benchmark::State& state) {
    InstallRasterServices();
    const double r = RadiusOf(state);
    bench::CRowThreads threads(state, 1);
    Target target(r);
    CBrushStroke stroke;
    stroke.SetInfo(&target.brush);
    CMangaBrushParam p;
    p.stroke = &stroke;
    p.info = &target.info;
    p.radius = r;
    p.alpha = 255;
    int64_t i = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        p.x = p.y = DabCentre(i++);
        bool drawn = false;
        target.renderer.DrawPen(&p, 1.0, drawn);
    }
    const double ours = Ms(Clock::now() - start);
    const int64_t n = state.iterations();

    CMyPaintPeer peer(kSide, kSide);
    const auto peerStart = Clock::now();
    mypaint_surface_begin_atomic(peer.surface);
    for (int64_t k = 0; k < n; ++k) {
        const float c = float(DabCentre(k));
        mypaint_surface_draw_dab(peer.surface, c, c, float(r), 0, 0, 0, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f,
                                 0.0f);
    }
    peer.Render();
    const double mypaint = Ms(Clock::now() - peerStart);

    state.counters["dabs/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
    state.counters["mypaint_dabs/s"] = double(n) / (mypaint / 1000.0);
    state.counters["ratio"] = ours / mypaint;
}

StrokeRun OurStroke(double r) {
    auto target = std::make_unique<Target>(r);
    CBrushStroke stroke;
    stroke.SetInfo(&target->brush);
    const double spacing = bench::DrawnPenSpacing(target->brush, target->info.width, r);
    StrokeRun run;
    double length = 0;
    for (int k = 0; k < kStrokeSamples; ++k) {
        const CVector2<double> s = StrokeSample(k);
        TStrokePoint point;
        point.x = s.x, point.y = s.y, point.pressure = 1.0;
        stroke.points.push_back(point);
        NRECT out;
        const auto t0 = Clock::now();
        target->renderer.Set32(&target->layer, &target->saved, &target->density, nullptr);
        target->renderer.Update(&stroke, &out, &target->info, true);
        run.ms.push_back(Ms(Clock::now() - t0));
        if (k > 0) length += std::hypot(s.x - StrokeSample(k - 1).x, s.y - StrokeSample(k - 1).y);
    }
    // The renderer keeps no dab count; the path length over the drawn spacing comes close.
    run.dabs = std::ceil(length / spacing);
    return run;
}

void BM_PenStroke(benchmark::State& state) {
    InstallRasterServices();
    const double r = RadiusOf(state);
    bench::CRowThreads threads(state, 1);
    const double matched = r / bench::DrawnPenSpacing(CBrushInfo(), 2 * r, r);
    StrokeRun ours, mypaint, mypaintMatched;
    bench::KeepHeapResident();
    OurStroke(r); // untimed: the heap holds the tiles' memory from here on, as in a running program
    MyPaintStroke(r, matched, kSide, kSide, kSide / 2);
    for (auto _ : state) {
        const StrokeRun run = OurStroke(r);
        state.SetIterationTime(run.Total() / 1000.0);
        ours.Add(run);
        mypaint.Add(MyPaintStroke(r, 0, kSide, kSide, kSide / 2));
        mypaintMatched.Add(MyPaintStroke(r, matched, kSide, kSide, kSide / 2));
    }
    state.counters["p50_ms"] = ours.P(0.5);
    state.counters["p99_ms"] = ours.P(0.99);
    state.counters["p99/4ms"] = ours.P(0.99) / kPenIntervalMs;
    state.counters["dabs/sample"] = ours.DabsPerSample();
    state.counters["mypaint_p50_ms"] = mypaint.P(0.5);
    state.counters["mypaint_p99_ms"] = mypaint.P(0.99);
    state.counters["mypaint_dabs/sample"] = mypaint.DabsPerSample();
    state.counters["default_ratio"] = ours.Total() / mypaint.Total();
    // libmypaint placing as many dabs as we do.
    state.counters["matched_p99_ms"] = mypaintMatched.P(0.99);
    state.counters["matched_dabs/sample"] = mypaintMatched.DabsPerSample();
    state.counters["ratio"] = ours.Total() / mypaintMatched.Total();
}

void Radii(benchmark::internal::Benchmark* b) {
    bench::RadiiByThreads(b, {2, 10, 50, 200});
}

BENCHMARK(BM_PenDab)->Apply(Radii)->UseRealTime();
BENCHMARK(BM_PenStroke)->Apply(Radii)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln

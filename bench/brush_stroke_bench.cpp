// The pen as an artist meets it, on a 4096 x 4096 32-bit layer, radii 2, 10, 50 and 200:
// - PenDab: dabs per second of the renderer's pen dab (coverage into the work buffer), and in
//   the same run libmypaint's mypaint_surface_draw_dab of the same radius and hardness at the
//   same positions on its fixed tiled surface, rendered by end_atomic.
// - PenStroke: a 1,000-sample stroke fed point by point as the stroke pipeline does (renderer
//   Update: dabs, restore from the pre-stroke copy, blend), with p50 and p99 milliseconds per
//   sample against the 4 ms between samples of a 240 Hz pen; and the same path through
//   mypaint_brush_stroke_to (with end_atomic per sample) at equal radius and hardness, once at
//   libmypaint's default spacing and once ("matched") at ours. Both report their dabs per
//   sample (ours: the path length over the drawn spacing; libmypaint's: calls of its
//   surface's draw_dab).
#include "core/brush/brush_info.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/dab_placement.h"
#include "core/brush/manga_brush.h"
#include "core/engine/manga_density.h"
#include "core/filters/raster_services.h"

extern "C" {
#include <mypaint-brush.h>
#include <mypaint-fixed-tiled-surface.h>
}

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace kiln {
namespace {

constexpr int kSide = 4096;
constexpr int kSamples = 1000;
constexpr double kPenIntervalMs = 1000.0 / 240.0;

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double RadiusOf(const benchmark::State& state) {
    return double(state.range(0));
}

// Dab positions step along a diagonal so that every dab lands partly on fresh pixels.
double DabCentre(int64_t i) {
    return kSide / 2 + double(i % 400) * 1.5;
}

// The stroke: a wave across the layer, 4 to 8 pixels between samples, as a quick pen stroke.
CVector2<double> StrokeSample(int k) {
    return {300.0 + 3.4 * k, kSide / 2 + 900.0 * std::sin(k / 90.0)};
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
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

struct CMyPaintPeer {
    MyPaintFixedTiledSurface* fixed = mypaint_fixed_tiled_surface_new(kSide, kSide);
    MyPaintSurface* surface = mypaint_fixed_tiled_surface_interface(fixed);
    ~CMyPaintPeer() { mypaint_surface_unref(surface); }
    void Render() {
        MyPaintRectangle roi;
        mypaint_surface_end_atomic(surface, &roi);
    }
};

// libmypaint's draw_dab, counted: how many dabs its stroke engine places per sample.
int64_t g_mypaintDabs = 0;
MyPaintSurfaceDrawDabFunction g_mypaintDrawDab = nullptr;

int CountingDrawDab(MyPaintSurface* self, float x, float y, float radius, float r, float g, float b,
                    float opaque, float hardness, float alphaEraser, float aspect, float angle,
                    float lockAlpha, float colorize) {
    ++g_mypaintDabs;
    return g_mypaintDrawDab(self, x, y, radius, r, g, b, opaque, hardness, alphaEraser, aspect, angle,
                            lockAlpha, colorize);
}

void BM_PenDab(benchmark::State& state) {
    InstallRasterServices();
    const double r = RadiusOf(state);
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

    CMyPaintPeer peer;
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
    state.counters["mypaint_time/ours"] = mypaint / ours;
}

// Per-sample milliseconds of one stroke and the dabs it drew.
struct StrokeRun {
    std::vector<double> ms;
    double dabs = 0;

    void Add(const StrokeRun& other) {
        ms.insert(ms.end(), other.ms.begin(), other.ms.end());
        dabs += other.dabs;
    }
    double Total() const { return std::accumulate(ms.begin(), ms.end(), 0.0); }
    double P(double p) const { return Percentile(ms, p); }
    double DabsPerSample() const { return dabs / double(ms.size()); }
};

// The distance between drawn pen dabs: the dab spacing, or, where that is shorter, the tenth of
// the radius a pen dab must lie from the last one.
double DrawnSpacing(const Target& target, double r) {
    const double radius = DabRadius(target.brush, target.info.width, 1.0, true);
    return std::max(DabSpacing(BrushPen, radius, false), 0.1 * r);
}

StrokeRun OurStroke(double r) {
    auto target = std::make_unique<Target>(r);
    CBrushStroke stroke;
    stroke.SetInfo(&target->brush);
    const double spacing = DrawnSpacing(*target, r);
    StrokeRun run;
    double length = 0;
    for (int k = 0; k < kSamples; ++k) {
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

// The same path through libmypaint's stroke engine: its default spacing (two dabs per radius),
// or dabsPerRadius to match ours.
StrokeRun MyPaintStroke(double r, double dabsPerRadius) {
    CMyPaintPeer peer;
    g_mypaintDrawDab = peer.surface->draw_dab;
    peer.surface->draw_dab = &CountingDrawDab;
    MyPaintBrush* brush = mypaint_brush_new();
    mypaint_brush_from_defaults(brush);
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_RADIUS_LOGARITHMIC, float(std::log(r)));
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_HARDNESS, 1.0f);
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_OPAQUE, 1.0f);
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_SLOW_TRACKING, 0.0f);
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_COLOR_V, 0.0f);
    if (dabsPerRadius > 0)
        mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_DABS_PER_ACTUAL_RADIUS,
                                     float(dabsPerRadius));
    mypaint_brush_new_stroke(brush);
    g_mypaintDabs = 0;
    StrokeRun run;
    for (int k = 0; k < kSamples; ++k) {
        const CVector2<double> s = StrokeSample(k);
        const auto t0 = Clock::now();
        mypaint_surface_begin_atomic(peer.surface);
        mypaint_brush_stroke_to(brush, peer.surface, float(s.x), float(s.y), 1.0f, 0.0f, 0.0f,
                                kPenIntervalMs / 1000.0);
        peer.Render();
        run.ms.push_back(Ms(Clock::now() - t0));
    }
    run.dabs = double(g_mypaintDabs);
    mypaint_brush_unref(brush);
    return run;
}

void BM_PenStroke(benchmark::State& state) {
    InstallRasterServices();
    const double r = RadiusOf(state);
    const double matched = r / DrawnSpacing(Target(r), r);
    StrokeRun ours, mypaint, mypaintMatched;
    for (auto _ : state) {
        const StrokeRun run = OurStroke(r);
        state.SetIterationTime(run.Total() / 1000.0);
        ours.Add(run);
        mypaint.Add(MyPaintStroke(r, 0));
        mypaintMatched.Add(MyPaintStroke(r, matched));
    }
    state.counters["p50_ms"] = ours.P(0.5);
    state.counters["p99_ms"] = ours.P(0.99);
    state.counters["p99/4ms"] = ours.P(0.99) / kPenIntervalMs;
    state.counters["dabs/sample"] = ours.DabsPerSample();
    state.counters["mypaint_p50_ms"] = mypaint.P(0.5);
    state.counters["mypaint_p99_ms"] = mypaint.P(0.99);
    state.counters["mypaint_dabs/sample"] = mypaint.DabsPerSample();
    state.counters["mypaint_time/ours"] = mypaint.Total() / ours.Total();
    // libmypaint placing as many dabs as we do.
    state.counters["matched_p99_ms"] = mypaintMatched.P(0.99);
    state.counters["matched_dabs/sample"] = mypaintMatched.DabsPerSample();
    state.counters["matched_time/ours"] = mypaintMatched.Total() / ours.Total();
}

void Radii(benchmark::internal::Benchmark* b) {
    for (int r : {2, 10, 50, 200}) b->Arg(r);
    b->ArgName("r");
}

BENCHMARK(BM_PenDab)->Apply(Radii)->UseRealTime();
BENCHMARK(BM_PenStroke)->Apply(Radii)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln

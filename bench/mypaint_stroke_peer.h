#pragma once
// The stroke benchmarks' common ground: a recorded quick pen stroke (a wave, 4 to 8 pixels
// between samples at 240 Hz), the per-sample timing record with its percentiles, and the same
// stroke drawn by libmypaint's stroke engine (mypaint_brush_stroke_to, rendered by end_atomic
// per sample) on its fixed tiled surface, counting the dabs it places; how far apart our pen
// places its dabs; and the heap kept resident for both sides.
extern "C" {
#include <mypaint-brush.h>
#include <mypaint-fixed-tiled-surface.h>
}

#include "core/brush/brush_info.h"
#include "core/brush/dab_placement.h"
#include "core/geometry/vector2.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace kiln::bench {

constexpr int kStrokeSamples = 1000;
constexpr double kPenIntervalMs = 1000.0 / 240.0;

using StrokeClock = std::chrono::steady_clock;

inline double Ms(StrokeClock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Sample k of the stroke: across from x = 300, waving 900 pixels about row centreY.
inline CVector2<double> StrokeSample(int k, double centreY) {
    return {300.0 + 3.4 * k, centreY + 900.0 * std::sin(k / 90.0)};
}

inline double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// Per-sample milliseconds of strokes and the dabs they drew.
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

// The distance between our drawn pen dabs of a brush drawn width pixels wide (radius r): the dab
// spacing, or, where that is shorter, the tenth of the radius a pen dab must lie from the last.
inline double DrawnPenSpacing(const CBrushInfo& brush, double width, double r) {
    const double radius = DabRadius(brush, width, 1.0, true);
    return std::max(DabSpacing(BrushPen, radius, false), 0.1 * r);
}

// Freed memory stays with the process instead of going back to the system, as in a program that
// has been running a while: a stroke's fresh tiles then cost no page faults on our side, just as
// libmypaint's surface is written through once when it is made.
inline void KeepHeapResident() {
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    mallopt(M_MMAP_THRESHOLD, 512 << 20);
}

struct CMyPaintPeer {
    CMyPaintPeer(int width, int height)
        : fixed(mypaint_fixed_tiled_surface_new(width, height)),
          surface(mypaint_fixed_tiled_surface_interface(fixed)) {}
    ~CMyPaintPeer() { mypaint_surface_unref(surface); }
    CMyPaintPeer(const CMyPaintPeer&) = delete;
    CMyPaintPeer& operator=(const CMyPaintPeer&) = delete;
    void Render() {
        MyPaintRectangle roi;
        mypaint_surface_end_atomic(surface, &roi);
    }

    MyPaintFixedTiledSurface* fixed;
    MyPaintSurface* surface;
};

// libmypaint's draw_dab, counted: how many dabs its stroke engine places.
inline int64_t g_mypaintDabs = 0;
inline MyPaintSurfaceDrawDabFunction g_mypaintDrawDab = nullptr;

inline int CountingDrawDab(MyPaintSurface* self, float x, float y, float radius, float r, float g, float b,
                           float opaque, float hardness, float alphaEraser, float aspect, float angle,
                           float lockAlpha, float colorize) {
    ++g_mypaintDabs;
    return g_mypaintDrawDab(self, x, y, radius, r, g, b, opaque, hardness, alphaEraser, aspect, angle,
                            lockAlpha, colorize);
}

// The stroke through libmypaint at radius r, hard and opaque, on a width x height surface: its
// default spacing (two dabs per radius), or dabsPerRadius to match another engine's.
inline StrokeRun MyPaintStroke(double r, double dabsPerRadius, int width, int height, double centreY) {
    CMyPaintPeer peer(width, height);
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
    for (int k = 0; k < kStrokeSamples; ++k) {
        const CVector2<double> s = StrokeSample(k, centreY);
        const auto t0 = StrokeClock::now();
        mypaint_surface_begin_atomic(peer.surface);
        mypaint_brush_stroke_to(brush, peer.surface, float(s.x), float(s.y), 1.0f, 0.0f, 0.0f,
                                kPenIntervalMs / 1000.0);
        peer.Render();
        run.ms.push_back(Ms(StrokeClock::now() - t0));
    }
    run.dabs = double(g_mypaintDabs);
    mypaint_brush_unref(brush);
    return run;
}

} // namespace kiln::bench

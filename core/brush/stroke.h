#pragma once
// A stroke: the samples of one press-drag-release in input order. Add filters the raw input
// (moving average, duplicates, samples that come too quickly and too close) before a sample
// becomes a stroke point; the renderer then asks for positions and pressures between
// neighbouring points, straight or along a cubic Bezier curve. At stroke end the pipeline may
// smooth the whole stroke and replace its pressures by a taper or by random pressures.
//
// Index queries clamp the index into the stroke, so the end points repeat beyond the ends.
#include "core/base/nrect.h"
#include "core/brush/stroke_point.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace kiln {

class CStroke {
public:
    // Settings, set by the stroke pipeline before each stroke.
    int32_t correction = 0;      // moving-average length, at most 1000; 0 (or less) turns it off
    uint64_t minInterval = 50;   // ms below which a close sample is dropped (from the 8th point on)
    double minDistance = 5.0;    // distance, times Add's scale, below which a quick sample is dropped
    bool keepDuplicates = false; // keep a sample at exactly the last point's position
    bool bezier = true;          // GetInterpolate follows the Bezier curve, else straight lines
    bool averageNew = true;      // the renderer smooths each new point with SetAverage3

    // The rectangle painted so far, in layer pixels; the renderer grows it through AddPainted.
    NRECT paintedRect;
    // The stroke's points in input order.
    std::vector<TStrokePoint> points;
    // The sample last given to Add, as it came in.
    TStrokePoint lastInput;

    // Filters, averages and appends one sample; true when a point was appended. With the
    // moving average on, point receives the averaged position and pressure. The first sample
    // is appended seven times with repeatFirst, so that a single tap already forms segments;
    // force keeps a sample that came too quickly and too close. A sample whose x, y or
    // pressure is not finite is refused whole.
    bool Add(TStrokePoint& point, double scale, bool force, bool repeatFirst);
    // Empties the points and the average window and nulls the painted rectangle; the settings
    // and lastInput stay.
    void Clear();
    int Count() const { return int(points.size()); }
    // A rectangle the renderer drew into: paintedRect grows and the rectangle is kept, so that
    // the end of the stroke can visit the cells drawn into instead of its whole rectangle.
    void AddPainted(const NRECT& r);
    // The 128-pixel cells within margin of a rectangle AddPainted kept, as pixel rectangles,
    // each once; empty when paintedRect also grew some other way, for then they may miss a cell
    // that was drawn into.
    std::vector<NRECT> PaintedCells(int margin) const;

    // Position and pressure at t (0..1) of the segment from point i to point i + 1, and the
    // segment's straight length. False only for an empty stroke, outputs untouched.
    bool GetInterpolate(int i, double t, double* x, double* y, double* pressure, double* length) const;
    bool GetInterpolateLinear(int i, double t, double* x, double* y, double* pressure, double* length) const;
    // The curve from point i to i + 1 with handles from the neighbours (tension 0.2); the
    // pressure runs straight.
    bool GetInterpolateBezier(int i, double t, double* x, double* y, double* pressure, double* length) const;
    bool GetInterpolateCatmullRom(int i, double t, double* x, double* y, double* pressure,
                                  double* length) const;

    // Point i takes the mean x, y and pressure of points i - 1, i and i + 1 as they are now.
    void SetAverage3(int i);
    // Every point takes the mean of its neighbours in the stroke as it was before the call.
    void SetAverage3();
    TStrokePoint GetAverage3(int i) const;

    // Strokes of 5 points or more: pressures rise from 0 over the first 40 percent of the
    // points to the stroke's highest pressure and fall back to 0 over the last 40 percent.
    void SetIriNuki();
    // Random pressures: 0.2..0.5 on the first and last two points, 0.3..1.0 between.
    void SetIriNukiRand();

    // The point at the clamped index (a zero point, or null, for an empty stroke).
    TStrokePoint GetClampPos(int i) const;
    TStrokePoint* GetClampPosP(int i);
    // Point i, or beyond either end a point continued along the stroke's curvature.
    TStrokePoint GetPredictPos(int i) const;
    // Strokes of 3 points or more keep the first and last point and every inner point farther
    // than distance from the point kept before it.
    void CutNearPoint(double distance);
    // The points and the six settings, not the window nor lastInput.
    void Copy(const CStroke* from);

private:
    // The last raw samples, for the moving average.
    std::deque<TStrokePoint> m_window;
    // The rectangles of AddPainted and their union.
    std::vector<NRECT> m_paintedParts;
    NRECT m_paintedUnion;

    int ClampIndex(int64_t i) const;
    // Runs out(p0, p1, p2, p3, length) for the points at i - 1 .. i + 2; false when empty.
    template <class Out> bool Segment(int i, Out out) const;
};

} // namespace kiln

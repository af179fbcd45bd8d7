/*
 * Turns raw pen samples into the points of a stroke and computes positions and pressures between
 * them. Add averages a sample, filters it and appends it to points, which the other methods read
 * or rewrite in place. The interpolators share Segment, whose clamped indices let the end points
 * stand in for neighbours beyond the ends. AddPainted keeps drawn rectangles with a union of its
 * own, and PaintedCells uses them only while that union equals the public paintedRect.
 */
#include "core/brush/stroke.h"

#include "core/base/frand.h"
#include "core/base/numeric.h"
#include "core/base/tick.h"
#include "core/geometry/bezier.h"
#include "core/geometry/catmull_rom.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

constexpr double kBezierTension = 0.2;
// Far beyond the 40 the program offers, yet a window that cannot exhaust memory.
constexpr int32_t kCorrectionWindowMax = 1000;

// Three-point mean of x, y and pressure, the other fields from the middle point.
TStrokePoint Average3(const TStrokePoint& a, const TStrokePoint& b, const TStrokePoint& c) {
    TStrokePoint m = b;
    m.x = (a.x + b.x + c.x) / 3.0;
    m.y = (a.y + b.y + c.y) / 3.0;
    m.pressure = (a.pressure + b.pressure + c.pressure) / 3.0;
    return m;
}

double Length(const TStrokePoint& a, const TStrokePoint& b) {
    return Distance(b.x - a.x, b.y - a.y);
}

} // namespace

bool CStroke::Add(TStrokePoint& point, double scale, bool force, bool repeatFirst) {
    // A position or pressure that is not a number would poison the moving average for the
    // following samples and give the dab loop an endless or undefined step.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.pressure)) return false;
    lastInput = point;
    // A negative length would leave the window empty and the mean undefined: it means off. The
    // length can come from a brush file, so it is bounded before it sizes the window.
    if (correction > 0) {
        const size_t n = size_t(std::min(correction, kCorrectionWindowMax));
        // The first sample is pushed n times, so the mean starts at the pen. With a correction of
        // 3 the window goes A A A, then A A A B, then A A B C. Samples rejected further down stay
        // in the window and still pull on later means.
        do m_window.push_back(point);
        while (m_window.size() < n);
        // From the second sample on the window holds n + 1 entries.
        while (m_window.size() > n + 1) m_window.pop_front();
        double x = 0, y = 0, pressure = 0;
        for (const TStrokePoint& w : m_window) x += w.x, y += w.y, pressure += w.pressure;
        point.x = x / double(m_window.size());
        point.y = y / double(m_window.size());
        point.pressure = pressure / double(m_window.size());
    }
    if (points.empty()) {
        points.insert(points.end(), repeatFirst ? 7 : 1, point);
        return true;
    }
    const TStrokePoint& last = points.back();
    // The averaged position is compared, and force does not override this test. A sample that
    // differs only in pressure is dropped too.
    if (!keepDuplicates && point.x == last.x && point.y == last.y) return false;
    // A sample must be both quick and close to be dropped. At the default 50 ms and 5.0 with scale
    // 1, one arriving after 10 ms at distance 3 goes, while distance 8 or a wait of 60 ms keeps
    // it.
    if (points.size() >= 8 && !force) {
        // The tick wraps with its 32-bit counter; the difference stays right across the wrap.
        const uint32_t dt = NTick() - uint32_t(last.tick);
        if (dt < minInterval && Length(last, point) * scale < minDistance) return false;
    }
    points.push_back(point);
    return true;
}

void CStroke::Clear() {
    points.clear();
    m_window.clear();
    // Both unions are nulled together; if one kept its area, PaintedCells would find them unequal
    // and return nothing.
    paintedRect.SetNull();
    m_paintedParts.clear();
    m_paintedUnion.SetNull();
}

void CStroke::AddPainted(const NRECT& r) {
    paintedRect.Add(r);
    m_paintedUnion.Add(r);
    if (!r.IsNull()) m_paintedParts.push_back(r);
}

std::vector<NRECT> CStroke::PaintedCells(int margin) const {
    constexpr int kCellSide = 128;
    std::vector<NRECT> cells;
    if (!(m_paintedUnion == paintedRect)) return cells;
    std::vector<uint64_t> keys;
    for (NRECT r : m_paintedParts) {
        r.Extend(margin, margin);
        r.Align(kCellSide);
        // Cells left of or above the page hold nothing.
        const int64_t col0 = std::max(r.x, 0) / kCellSide, row0 = std::max(r.y, 0) / kCellSide;
        // With the row in the upper half of the key, the sorted cells run row by row and
        // overlapping rectangles yield equal keys. Row 1, column 2 becomes 0x100000002 and turns
        // back into the cell at x 256, y 128.
        for (int64_t row = row0; row < r.Bottom() / kCellSide; ++row)
            for (int64_t col = col0; col < r.Right() / kCellSide; ++col)
                keys.push_back(uint64_t(row) << 32 | uint64_t(col));
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    cells.reserve(keys.size());
    for (const uint64_t key : keys)
        cells.emplace_back(int(key & 0xFFFFFFFF) * kCellSide, int(key >> 32) * kCellSide, kCellSide,
                           kCellSide);
    return cells;
}

// Callers must rule out an empty stroke first, since the upper bound would then be -1 and
// std::clamp needs low <= high. The 64-bit index lets them pass i - 1 or i + 2 without overflow.
int CStroke::ClampIndex(int64_t i) const {
    return int(std::clamp<int64_t>(i, 0, int64_t(points.size()) - 1));
}

// With three points, segment 0 receives points 0, 0, 1, 2 and segment 2 receives 1, 2, 2, 2, with
// length 0.
template <class Out> bool CStroke::Segment(int i, Out out) const {
    if (points.empty()) return false;
    const TStrokePoint& p1 = points[ClampIndex(i)];
    const TStrokePoint& p2 = points[ClampIndex(int64_t(i) + 1)];
    out(points[ClampIndex(int64_t(i) - 1)], p1, p2, points[ClampIndex(int64_t(i) + 2)], Length(p1, p2));
    return true;
}

bool CStroke::GetInterpolate(int i, double t, double* x, double* y, double* pressure, double* length) const {
    return bezier ? GetInterpolateBezier(i, t, x, y, pressure, length)
                  : GetInterpolateLinear(i, t, x, y, pressure, length);
}

bool CStroke::GetInterpolateLinear(int i, double t, double* x, double* y, double* pressure,
                                   double* length) const {
    return Segment(i, [&](const TStrokePoint&, const TStrokePoint& p1, const TStrokePoint& p2,
                          const TStrokePoint&, double len) {
        *x = p1.x + (p2.x - p1.x) * t;
        *y = p1.y + (p2.y - p1.y) * t;
        *pressure = p1.pressure + (p2.pressure - p1.pressure) * t;
        *length = len;
    });
}

bool CStroke::GetInterpolateBezier(int i, double t, double* x, double* y, double* pressure,
                                   double* length) const {
    return Segment(i, [&](const TStrokePoint& p0, const TStrokePoint& p1, const TStrokePoint& p2,
                          const TStrokePoint& p3, double len) {
        const CVector2<double> v0{p0.x, p0.y}, v1{p1.x, p1.y}, v2{p2.x, p2.y}, v3{p3.x, p3.y};
        CBezier bx, by;
        PointsToBezier(&v0, &v1, &v2, &v3, &bx, &by, kBezierTension);
        *x = bx.GetPos(t);
        *y = by.GetPos(t);
        *pressure = p1.pressure + (p2.pressure - p1.pressure) * t;
        *length = len;
    });
}

bool CStroke::GetInterpolateCatmullRom(int i, double t, double* x, double* y, double* pressure,
                                       double* length) const {
    return Segment(i, [&](const TStrokePoint& p0, const TStrokePoint& p1, const TStrokePoint& p2,
                          const TStrokePoint& p3, double len) {
        *x = CCatmullRom::Interp(p0.x, p1.x, p2.x, p3.x, t);
        *y = CCatmullRom::Interp(p0.y, p1.y, p2.y, p3.y, t);
        *pressure = CCatmullRom::Interp(p0.pressure, p1.pressure, p2.pressure, p3.pressure, t);
        *length = len;
    });
}

// Works in place, so averaging ascending indices one by one feeds each mean with the already
// smoothed left neighbour; the overload below reads from a copy instead.
void CStroke::SetAverage3(int i) {
    if (points.empty()) return;
    points[ClampIndex(i)] = GetAverage3(i);
}

void CStroke::SetAverage3() {
    if (points.size() < 2) return; // a lone point is its own mean, to the last bit
    const std::vector<TStrokePoint> before = points;
    const int64_t last = int64_t(before.size()) - 1;
    // An end point counts twice in its own mean: pressures 0, 0.6, 0.9 become 0.2, 0.5, 0.8.
    for (int64_t k = 0; k <= last; ++k)
        points[k] = Average3(before[std::max<int64_t>(k - 1, 0)], before[k], before[std::min(k + 1, last)]);
}

TStrokePoint CStroke::GetAverage3(int i) const {
    if (points.size() < 2) return points.empty() ? TStrokePoint{} : points[0];
    return Average3(points[ClampIndex(int64_t(i) - 1)], points[ClampIndex(i)],
                    points[ClampIndex(int64_t(i) + 1)]);
}

void CStroke::SetIriNuki() {
    const size_t n = points.size();
    if (n < 5) return;
    double top = 0;
    for (const TStrokePoint& p : points) top = std::max(top, p.pressure);
    for (size_t k = 0; k < n; ++k) {
        // k / n stays below 1, so the last point is set to 0 explicitly. With 10 points the
        // factors are 0, 0.25, 0.5, 0.75, then 1 for points 4 to 6, then 0.75, 0.5 and 0.
        const double t = k == 0 || k == n - 1 ? 0.0 : double(k) / double(n);
        const double f = t < 0.4 ? t / 0.4 : t > 0.6 ? (1.0 - t) / 0.4 : 1.0;
        points[k].pressure = std::clamp(f * top, 0.0, 1.0);
    }
}

void CStroke::SetIriNukiRand() {
    const size_t n = points.size();
    for (size_t k = 0; k < n; ++k) {
        const double r = Frand();
        // Written as k + 2 >= n because n - 2 would wrap for a single point. A stroke of up to
        // four points gets end pressures throughout.
        const bool end = k < 2 || k + 2 >= n;
        points[k].pressure = std::clamp(end ? 0.2 + 0.3 * r : 0.3 + 0.7 * r, 0.0, 1.0);
    }
}

TStrokePoint CStroke::GetClampPos(int i) const {
    return points.empty() ? TStrokePoint{} : points[ClampIndex(i)];
}

// The pointer leads into points, so appending, clearing or thinning can leave it dangling.
TStrokePoint* CStroke::GetClampPosP(int i) {
    return points.empty() ? nullptr : &points[ClampIndex(i)];
}

TStrokePoint CStroke::GetPredictPos(int i) const {
    const int64_t n = int64_t(points.size());
    if (n == 0) return TStrokePoint{};
    if (i >= 0 && i < n) return points[i];
    if (n <= 2) return i < 0 ? points.front() : points.back();
    // Forward from the last two points, or backward from the first two.
    const bool forward = i >= n;
    const TStrokePoint& b = forward ? points[n - 1] : points[0];
    const TStrokePoint& a = forward ? points[n - 2] : points[1];
    const TStrokePoint& c = forward ? points[n - 3] : points[2];
    const int64_t steps = forward ? int64_t(i) - n + 1 : -int64_t(i);
    const double a0 = Atan3(a.y - c.y, a.x - c.x), a1 = Atan3(b.y - a.y, b.x - a.x);
    const double step = 0.4 * Length(a, b);
    TStrokePoint p = b;
    for (int64_t k = 1; k <= steps; ++k) {
        // Every step turns by the last change of heading again: headings of 10 and 20 degrees
        // continue at 30, 40 and so on, each step 0.4 of the end segment's length. A difference
        // off by a full turn does no harm, because k is whole.
        const double angle = a1 + double(k) * (a1 - a0);
        p.x += step * std::cos(angle);
        p.y += step * std::sin(angle);
    }
    const double s = double(steps);
    p.pressure = b.pressure + s * (b.pressure - a.pressure);
    p.twist = b.twist + s * (b.twist - a.twist);
    p.altitude = b.altitude + s * (b.altitude - a.altitude);
    p.azimuth = b.azimuth + s * (b.azimuth - a.azimuth);
    // Going backward, b is earlier than a. With ticks 100 and 110, two steps give 80, because the
    // unsigned product wraps and the sum wraps back.
    p.tick = b.tick + uint64_t(steps) * (b.tick - a.tick);
    ForceStrokePoint(p);
    return p;
}

void CStroke::CutNearPoint(double distance) {
    if (points.size() < 3) return;
    std::vector<TStrokePoint> kept{points.front()};
    // Distance runs from the last kept point, so slow creeping adds up. With distance 5 and x at
    // 0, 3, 6, 7, 8 the points 0, 6 and 8 remain, the last one regardless of its distance.
    for (size_t k = 1; k + 1 < points.size(); ++k)
        if (Length(kept.back(), points[k]) > distance) kept.push_back(points[k]);
    kept.push_back(points.back());
    points.swap(kept);
}

void CStroke::Copy(const CStroke* from) {
    if (!from || from == this) return;
    points = from->points;
    correction = from->correction;
    minInterval = from->minInterval;
    minDistance = from->minDistance;
    keepDuplicates = from->keepDuplicates;
    bezier = from->bezier;
    averageNew = from->averageNew;
}

} // namespace kiln

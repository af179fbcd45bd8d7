#include "core/panelviews/tone_curve_data.h"

#include "core/base/numeric.h"
#include "core/geometry/catmull_rom.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

// Tenths of an input level between table samples.
constexpr double kSamplesPerLevel = 10.0;

bool IsIdentity(const CPointList& points) {
    return points.size() == 2 && points[0] == CVector2<double>(0, 0) &&
           points[1] == CVector2<double>(255, 255);
}

} // namespace

void CToneCurveData::Init() {
    m_points = {{0, 0}, {255, 255}};
    UpdateCurve();
}

void CToneCurveData::UpdateCurve() {
    m_table.fill(0.0);
    // The path's segments are the spans between points, also for the identity, so that a
    // point inserted on segment s goes in at index s + 1, between the span's ends.
    m_path.CreateStroke(m_points, 1.0);
    if (m_points.empty()) return;
    if (IsIdentity(m_points)) {
        for (int i = 0; i < 256; ++i) m_table[size_t(i)] = i;
        return;
    }
    const CVector2<double>& first = m_points.front();
    const CVector2<double>& last = m_points.back();
    // Flat ends: levels left of the first point and from the last point on take their y.
    for (int i = 0; i < 256 && i < first.x; ++i) m_table[size_t(i)] = first.y;
    for (int i = std::max(TruncToInt(last.x), 0); i < 256; ++i) m_table[size_t(i)] = last.y;

    CPointList line;
    CCatmullRom::CreateStroke(m_points, line);
    RasterisePolyline(line);
}

// Samples every segment each tenth of a level; an entry keeps the highest sample that rounds
// to it, so a steep rise leaves its top in the table.
void CToneCurveData::RasterisePolyline(const CPointList& line) {
    for (size_t k = 0; k + 1 < line.size(); ++k) {
        const CVector2<double>& a = line[k];
        const CVector2<double>& b = line[k + 1];
        const double dx = b.x - a.x;
        const double slope = dx == 0 ? 0.0 : (b.y - a.y) / dx;
        // A span that bends back to the left is walked leftward, so its samples land where the
        // curve is.
        const double step = (dx < 0 ? -1.0 : 1.0) / kSamplesPerLevel;
        const int n = TruncToInt(std::fabs(dx * kSamplesPerLevel));
        for (int j = 0; j < n; ++j) {
            const int i = std::clamp(TruncToInt(a.x + j * step + 0.5), 0, 255);
            const double v = a.y + j * step * slope;
            if (v > m_table[size_t(i)]) m_table[size_t(i)] = v;
        }
    }
}

bool CToneCurveData::OnVertex(double x, double y, int* index) const {
    if (m_points.empty()) return false;
    int nearest = 0;
    const double d = NearestVertex(m_points, x, y, nearest);
    *index = nearest;
    return d < kHitDistance;
}

bool CToneCurveData::OnLine(double x, double y, int* segment, double* t) const {
    if (m_path.Count() == 0) return false;
    return NearestPos(&m_path, x, y, segment, t) < kHitDistance;
}

} // namespace kiln

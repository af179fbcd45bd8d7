#pragma once
// One curve of the tone-curve editor: its control points in curve space (input level x to the
// right, output level y upward, both 0..255, x increasing), a smooth path through them for hit
// testing, and the 256-entry table the tone-curve filter applies. The table is left unclamped: a
// curve that overshoots gives values below 0 or above 255, and the filter clamps.
#include "core/geometry/bezier_path.h"
#include "core/geometry/point_list.h"

#include <array>

namespace kiln {

class CToneCurveData {
public:
    // Pointer distance, in curve units, within which a point or the curve is hit.
    static constexpr double kHitDistance = 7.0;

    CToneCurveData() { Init(); }

    // The identity: points (0, 0) and (255, 255), table[i] = i, a straight path.
    void Init();
    void Copy(const CToneCurveData& source) { *this = source; }
    // Rebuilds the table and the path from the points.
    void UpdateCurve();

    const std::array<double, 256>& Curve() const { return m_table; }
    // table[i]; 0.0 outside 0..255.
    double Curve(int i) const { return i >= 0 && i < 256 ? m_table[size_t(i)] : 0.0; }

    // True when the nearest control point is closer than the hit distance; gives its index.
    bool OnVertex(double x, double y, int* index) const;
    // True when the nearest point of the path is closer than the hit distance; gives its
    // segment (the span from point segment to point segment + 1) and parameter.
    bool OnLine(double x, double y, int* segment, double* t) const;

    CPointList& Points() { return m_points; }
    const CPointList& Points() const { return m_points; }
    const CBezierPath& Path() const { return m_path; }

private:
    void RasterisePolyline(const CPointList& line);

    CPointList m_points;
    std::array<double, 256> m_table{};
    CBezierPath m_path;
};

} // namespace kiln

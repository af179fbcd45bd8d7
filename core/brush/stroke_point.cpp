/*
 * Resets, fills, limits and sums pen samples in place; a sum can leave the field ranges until it
 * is averaged or clamped.
 */
#include "core/brush/stroke_point.h"

#include <algorithm>

namespace kiln {

void InitStrokePoint(TStrokePoint& p) {
    p = TStrokePoint{};
}

void InitStrokePoint(TStrokePoint& p, double x, double y, double pressure, double altitude, uint64_t tick) {
    // The braces follow the field order of the struct: the first 0.0 is twist, the second azimuth.
    p = TStrokePoint{x, y, pressure, 0.0, altitude, 0.0, tick};
}

void ForceStrokePoint(TStrokePoint& p) {
    p.pressure = std::clamp(p.pressure, 0.0, 1.0);
    p.twist = std::clamp(p.twist, 0.0, 1.0);
    p.azimuth = std::clamp(p.azimuth, 0.0, 1.0);
    p.altitude = std::clamp(p.altitude, -1.0, 1.0);
}

void AddStrokePoint(TStrokePoint& a, const TStrokePoint& b) {
    a.x += b.x;
    a.y += b.y;
    a.pressure += b.pressure;
    a.twist += b.twist;
    a.altitude += b.altitude;
    a.azimuth += b.azimuth;
    a.tick += b.tick;
}

} // namespace kiln

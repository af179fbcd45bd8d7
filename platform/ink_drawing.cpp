#include "platform/ink_drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kiln {

namespace {

// The arc of the circle (c, r) from angle a0 to a1 (a1 >= a0), finely enough that its chords
// stay within a tenth of a pixel of the circle.
void AddArc(QPolygonF& outline, CVector2d c, double r, double a0, double a1) {
    const double step = r > 0.1 ? 2 * std::acos(1 - 0.1 / std::max(r, 0.1)) : std::numbers::pi / 4;
    const int count = std::clamp(int(std::ceil((a1 - a0) / step)), 1, 256);
    for (int k = 0; k <= count; ++k) {
        const double a = a0 + (a1 - a0) * k / count;
        outline << QPointF(c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
}

// The convex hull of the discs at the segment's ends, its angles always increasing, so that the
// outlines of all segments turn the same way and fill as one area by the winding rule.
QPolygonF SegmentOutline(CVector2d a, double ra, CVector2d b, double rb) {
    QPolygonF outline;
    const CVector2d d = b - a;
    const double length = d.Length();
    constexpr double kTurn = 2 * std::numbers::pi;
    if (length <= std::abs(ra - rb)) {
        // One disc holds the other.
        AddArc(outline, ra >= rb ? a : b, std::max(ra, rb), 0, kTurn);
        return outline;
    }
    const double heading = std::atan2(d.y, d.x);
    const double tangent = std::acos((ra - rb) / length);
    AddArc(outline, b, rb, heading - tangent, heading + tangent);
    AddArc(outline, a, ra, heading + tangent, heading - tangent + kTurn);
    return outline;
}

} // namespace

void ViewDrawInk(QPainter* painter, const TProvisionalInk& ink) {
    const size_t n = std::min(ink.points.size(), ink.widths.size());
    if (n == 0) return;
    QPainterPath area;
    area.setFillRule(Qt::WindingFill);
    for (size_t i = 0; i + 1 < n || i == 0; ++i) {
        const size_t j = std::min(i + 1, n - 1);
        area.addPolygon(SegmentOutline(ink.points[i], ink.widths[i] / 2, ink.points[j], ink.widths[j] / 2));
        area.closeSubpath();
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(ink.color.r, ink.color.g, ink.color.b, ink.color.a));
    painter->drawPath(area);
    painter->restore();
}

} // namespace kiln

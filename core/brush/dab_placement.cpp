#include "core/brush/dab_placement.h"

#include "core/brush/brush_info.h"
#include "core/brush/manga_brush.h"
#include "core/image/dab_box.h"

#include <algorithm>

namespace kiln {

namespace {

// Into 0..1; a value that is not a number becomes 0.
double Unit(double v) {
    return v > 0 ? std::min(v, 1.0) : 0.0;
}

} // namespace

double DabPressure(const CBrushInfo& brush, double pressure) {
    return Unit(brush.Control(Unit(pressure)));
}

double DabRadius(const CBrushInfo& brush, double width, double pressure, bool antiAlias) {
    // A brush file may give any size; the tip kinds size their scratch images from the radius.
    double r = std::min(std::max(0.1, brush.Size(width, pressure) * 0.5), kMaxDabRadius);
    if (r < 0.5 && !antiAlias) r = 0.5;
    return brush.ExtendType() ? r * 1.4 : r;
}

void DabOpacity(const CBrushInfo& brush, double pressure, int* alpha, int* pressureAlpha) {
    *alpha = int(Unit(brush.opacity) * 255.0 + 0.45);
    *pressureAlpha = 255;
    if (brush.pressTrans) {
        *pressureAlpha = int(pressure * 255.0 + 0.45);
        *alpha = int(*alpha * pressure + 0.45);
    }
}

double DabSpacing(TBrushType type, double radius, bool redraw) {
    const double base = std::max(0.2, radius);
    const double percent = redraw ? 1.0 : type == BrushAir || type == BrushWC || base >= 15.0 ? 2.0 : 20.0;
    return base * percent / 100.0;
}

double DabStep(double spacing, double segmentLength) {
    return spacing / (segmentLength >= 0.1 ? segmentLength : 0.1);
}

void DabSampling(CMangaBrushParam* p, double dx, double dy, double radius) {
    if (2.0 * radius >= 250.0) {
        p->sampling = dx == dy ? 11 : 16;
        p->samplingStepX = dx > dy ? 4 : 1;
        p->samplingStepY = dy > dx ? 4 : 1;
        return;
    }
    // Steps once set stay for the rest of the call.
    p->sampling = dx == dy ? 11 : 25;
    if (dx > dy) p->samplingStepX = 5;
    if (dy > dx) p->samplingStepY = 5;
}

} // namespace kiln

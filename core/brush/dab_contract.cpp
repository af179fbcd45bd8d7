/*
 * Turns a brush kind, a dab's geometry or a tip's scale into the numbers the dab code works with,
 * each from its arguments alone.
 */
#include "core/brush/dab_contract.h"

#include "core/base/numeric.h"
#include "core/brush/brush_info.h"

namespace kiln {

double DabThreshold(TBrushType type, const CBrushInfo& brush) {
    switch (type) {
    case BrushPen:
    case BrushEdge:
    case BrushEdge2:
        return 0.1;
    case BrushErase:
        return brush.softEdge ? 0.15 : 0.1;
    case BrushAir:
    case BrushWC:
    case BrushPattern:
    case BrushRoller:
    case BrushStampSource:
        return 0.15;
    case BrushBlur:
        return 0.2;
    case BrushFinger:
        return 0.05;
    case BrushBitmap:
    case BrushBitmapWC:
        // The interval is counted in radii, so the factor 2 makes the parameter a percentage of
        // the diameter: 25 gives 0.5 radii.
        return 2.0 * brush.property.values[0] / 100.0;
    case BrushScatter:
    case BrushScatterWC:
        return 0.02;
    default:
        return 0.0;
    }
}

NRECT CircleDabBox(double x, double y, double r) {
    const int side = TruncToInt(2.0 * r + 4.0);
    return NRECT(TruncToInt(x - r - 2.0), TruncToInt(y - r - 2.0), side, side);
}

// For f = 0.2 the loop passes 0.5 and 0.25 and stops at 0.125, giving level 2 and scale 0.8.
int TipLevel(double f, double* scale) {
    constexpr int kLevels = 7;
    int level = 0;
    double half = 0.5;
    while (level < kLevels && !(f > half)) ++level, half *= 0.5;
    *scale = f * double(1 << level);
    return level;
}

} // namespace kiln

#pragma once
// What a brush script reads and builds through its "bs_" functions: copies of the stroke's
// colours, widths, opacity, parameters, canvas and base point, refreshed by the host before
// its calls, the stroke direction at the dab, and the polygon and Bezier path under
// construction. Polygon and path belong to the brush, not to the Lua state: they survive from
// dab to dab and from stroke to stroke until the script clears or fills them.
#include "core/geometry/bezier_path.h"
#include "core/geometry/vector2.h"
#include "core/image/pixel_types.h"

#include <cstdint>
#include <vector>

namespace kiln {

// Script coordinates are clamped into +-2^24 before they become pixels: far beyond any page
// (32760 pixels at most), and small enough that sums of two never overflow an int.
constexpr double kScriptCoordLimit = double(1 << 24);
// A polygon or flattened path beyond this many vertices is refused with an error: the script
// builds shapes the host holds outside the Lua state's memory cap.
constexpr size_t kScriptMaxVertices = 65536;
constexpr int kScriptMaxBezierSegments = 4096;

struct TBrushScriptValues {
    double dirX = 0, dirY = 0;       // unit direction of the stroke at the dab
    double normalX = 0, normalY = 0; // the direction turned by 90 degrees
    std::vector<CVector2<double>> polygon;
    CBezierPath bezier;
    TBpp32 progColor = Bpp32(0xff000000u);
    TBpp32 progColorBG = Bpp32(0xffffffffu);
    int canvasWidth = 1, canvasHeight = 1, canvasDpi = 600;
    double canvasAngle = 0; // view rotation in radians
    double progWidth = 1.0; // dab diameter now, at pressure 1 and at pressure 0
    double progWidthMax = 1.0;
    double progWidthMin = 0.5;
    double progOpacity = 1.0;
    int32_t progParam[10] = {};
    double markX = -1.0, markY = -1.0; // the ruler's base point, page pixels; -1, -1 unset
    int progOffsetX = 0, progOffsetY = 0;
};

} // namespace kiln

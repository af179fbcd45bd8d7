#pragma once
// The current brush stroked once along a path on the active raster layer, as if the path had
// been drawn with the pen: the brush tool's line, rectangle, ellipse, polyline, polygon and
// curve modes, and the draw-along-ruler command. The tool chooses the drawing method as for a
// pen stroke (brush, eraser, stamp, dot pen); the selection and protect-alpha are honoured.
// One record "Brush (Shape)" of the changed rectangle, taken from the page's copy of the layer
// after drawing.
#include "core/brush/stroke_point.h"
#include "core/geometry/vector2.h"

#include <vector>

namespace kiln {

class CMangaEvent;

// Points in page pixels, left as they are; the command never closes a path. taper: pressure
// rising from 0 over the first 40 % of the points and falling back to 0 over the last 40 %;
// curve: a smooth curve through the points. Two points always draw a straight segment at full
// pressure. Nothing while events are locked, for fewer than 2 points, on a hidden or locked
// layer, without a brush, or when the current tool draws with no brush.
void EventFillBrush(CMangaEvent* event, const std::vector<CVector2d>& points, bool taper, bool curve);

// The stroke it draws: the path (two points as a segment, or a second point on the first
// drawn once more; three and more resampled along a Catmull-Rom curve with curve) in layer
// pixels, the layer's offset taken off, with its pressures: 1, or with taper i / P over the
// first P = trunc(0.4 n) points and (n - 1 - i) / P past n - P.
std::vector<TStrokePoint> BrushShapeStroke(const std::vector<CVector2d>& points, bool taper, bool curve,
                                           CVector2d offset);

} // namespace kiln

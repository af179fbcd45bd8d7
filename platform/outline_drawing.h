#pragma once
// Rubber-band outlines for the previews of lines, rectangles, ellipses and polygons: drawn twice,
// black and then white one pixel away, so that they show on any background. Called from a
// paint event with the preview's state, never on a window outside one.
#include "core/base/nrect.h"
#include "core/control/manga_event_display.h"

#include <vector>

class QPainter;
class QPointF;

namespace kiln {

// The white copy lies one pixel below a flat line and one pixel to the right of a steep one.
void ViewDrawLine(QPainter* painter, int x1, int y1, int x2, int y2);
// The four edges from (x, y) to (x + width, y + height).
void ViewDrawRect(QPainter* painter, int x, int y, int width, int height);
// The ellipse in the box; the white copy is shifted as for lines, by the box's shape.
void ViewDrawEllipse(QPainter* painter, int left, int top, int right, int bottom);
// An open polyline through the points truncated toward zero, white shifted by (1, 1) first;
// repeat the first point to close it.
void ViewDrawPolygon(QPainter* painter, const std::vector<QPointF>& points);
// The rubber bands of a shape gesture, each drawn as its kind (client pixels).
void ViewDrawPreviews(QPainter* painter, const std::vector<TPreviewShape>& shapes);

} // namespace kiln

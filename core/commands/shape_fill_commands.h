#pragma once
// The shape tools' commands: a rectangle (rounded by the fill options), an ellipse, a frame
// rectangle, a polygon or lasso (smoothed into a curve by the rounding option), a thick polyline
// and a comic-panel frame (a band of the line width inside a closed polygon). On a raster layer
// the shape is drawn into a coverage mask of the page at the opacity, anti-aliased by the fill
// option, and painted into the layer through the selection with one record ("Fill (Rect)"...);
// colour word 0 erases. On a vector layer one object of the matching kind is added with the
// colour, the opacity and the fill options, named "<counter> Rect" and so on in the interface
// language, with one record ("Add (Rect)"...). Coordinates are page pixels.
//
// Each does nothing while canvas events are locked or on a hidden or locked layer. The list
// commands empty the caller's list on every path past the lock.
#include "core/geometry/vector2.h"
#include "core/image/pixel_types.h"

#include <vector>

namespace kiln {

class CMangaEvent;

// (x, y, w, h): the dragged box, either corner, sizes may be negative. (sw, sh): the shape's
// own size as seen on screen, which a rotated view draws turned by its rotation on a raster
// layer (upright on screen); the vector objects are always upright on the page. A rectangle or
// ellipse of no area adds no object; a frame rectangle does.
void EventFillRect(CMangaEvent* event, double x, double y, double w, double h, double sw, double sh,
                   TBpp32 colour, int opacity);
void EventFillEllipse(CMangaEvent* event, double x, double y, double w, double h, double sw, double sh,
                      TBpp32 colour, int opacity);
void EventFillFrameRect(CMangaEvent* event, double x, double y, double w, double h, double sw, double sh,
                        TBpp32 colour, int opacity);
// Fewer than 3 points (2 for the line) draw nothing. A polygon's or frame's last point equal to
// its first is dropped. The vector objects keep the points as given: rounding, width and band
// are drawn from their properties.
void EventFillPolygon(CMangaEvent* event, std::vector<CVector2d>& points, TBpp32 colour, int opacity);
void EventFillLine(CMangaEvent* event, std::vector<CVector2d>& points, TBpp32 colour, int opacity);
void EventFillFrame(CMangaEvent* event, std::vector<CVector2d>& points, TBpp32 colour, int opacity);

} // namespace kiln

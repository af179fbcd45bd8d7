// The pen and mouse roads of brush strokes: which road draws which brush, the pressure each
// sample carries, the averaging of slow small pen moves and the pen-up close.
#include "core/base/tablet.h"
#include "core/base/tick.h"
#include "core/brush/brush_info.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_tool.h"
#include "core/control/manga_view_base.h"

#include <cmath>

namespace kiln {

namespace {

// Brushes wider than this at full pressure draw from mouse events.
constexpr double kPenRoadMaxWidth = 100.0;
// Pen samples closer than this to the last (client pixels) below zoom 2 are averaged.
constexpr double kPenSmoothReach = 3.0;
constexpr double kPenSmoothZoom = 2.0;

// A sample at page point (x, y); the reader's twist and azimuth ride along when there is one.
TStrokePoint SamplePoint(const CTablet* tablet, double x, double y, double pressure, double altitude) {
    TStrokePoint point;
    InitStrokePoint(point, x, y, pressure, altitude, NTick());
    if (tablet) {
        point.twist = tablet->Twist();
        point.azimuth = tablet->Azimuth();
    }
    return point;
}

} // namespace

bool CMangaEvent::UseMouseMoveEvent() const {
    const CBrushInfo* brush = control->stroke.Info();
    return control->tabletAsMouse || !brush || brush->Width(1.0) > kPenRoadMaxWidth || brush->UseMouseEvent();
}

bool CMangaEvent::HoveringWintab() const {
    return tablet && tablet->IsOpen() && tablet->InProximity();
}

bool CMangaEvent::MouseRoadDraws() const {
    return UseMouseMoveEvent() || !(control->penOverDocument || HoveringWintab());
}

bool CMangaEvent::LowBrushLatency() const {
    return control && control->lowLatency && HoveringWintab();
}

int CMangaEvent::OnWintabMove(CViewWindow* window, double x, double y, double pressure, double altitude,
                              bool* closed) {
    wintabStroke = true;
    return OnStylus(window, x, y, pressure, altitude, closed);
}

int CMangaEvent::OnStylus(CViewWindow* window, double x, double y, double pressure, double altitude,
                          bool* closed) {
    if (closed) *closed = false;
    if (UseMouseMoveEvent()) return 0;
    if (tool->IsBrush() && control->brushShape != CMangaControl::ShapeFreehand) return 0;
    if (view->TransformMode()) return 0;
    const int n = control->stroke.Count();
    double p = n == 0 ? 0.0 : pressure;
    if (!control->pressure) p = 1.0;
    // The pen-up sample is where the pen left the surface: never averaged back.
    const bool lifted = n > 0 && pressure == 0.0;
    if (!LowBrushLatency() && !lifted) {
        auto& h = mouse->smooth;
        if (n >= 2 && std::hypot(x - h[0], y - h[1]) <= kPenSmoothReach && view->Zoom() < kPenSmoothZoom) {
            x = (x + h[0] + h[2]) / 3;
            y = (y + h[1] + h[3]) / 3;
        }
        h = {x, y, h[0], h[1]};
    }
    double ix, iy;
    view->ClientToImage(x, y, &ix, &iy);
    const TStrokePoint point = SamplePoint(tablet, ix, iy, p, altitude);
    if (lifted) {
        if (closed) *closed = true;
        return brush->BrushClose(window, point);
    }
    if (pressure > 0.0) brush->BrushDraw(window, point, false);
    return 0;
}

void CMangaEvent::OnMouseBrushDraw(CViewWindow* window, TButtonType button, double x, double y,
                                   double pressure) {
    if (button != ButtonLeft && button != ButtonRight) return;
    if (!MouseRoadDraws()) return;
    double altitude = 0.0;
    if (control->penSeen) pressure = control->penPressure;
    if (HoveringWintab()) {
        altitude = tablet->Altitude();
        pressure = control->pressure ? tablet->Pressure() : 1.0;
    }
    if (button == ButtonRight) altitude = -1.0;
    double ix, iy;
    view->ClientToImage(x, y, &ix, &iy);
    brush->BrushDraw(window, SamplePoint(tablet, ix, iy, pressure, altitude), false);
}

} // namespace kiln

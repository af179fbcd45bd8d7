/*
 * Keeps what is drawn over the page without being part of it: the preview shapes of a drag and the
 * provisional ink of a stroke. Each preview method opens a CPresentAtEnd guard, converts image
 * positions to client coordinates through the view and appends to the shared shape list; the
 * guard's destructor then has the window shown again. The ink takes another path: SetProvisional
 * collects the area it touches, and that area waits until TakeInkDirty or ShowInk hands it on for
 * repainting.
 */
#include "core/control/manga_event_display.h"

#include "core/base/key_state.h"
#include "core/control/fix_aspect.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_tool.h"
#include "core/control/manga_view_base.h"
#include "core/geometry/catmull_rom.h"
#include "core/geometry/shape.h"

#include <cmath>
#include <utility>

namespace kiln {

namespace {

// The window shows the back buffer again when the preview is complete, so that the paint it
// causes draws the new preview over it.
class CPresentAtEnd {
public:
    // The guard must come before the first shape is added, since Drop runs here.
    CPresentAtEnd(CMangaEventDisplay* display, CViewWindow* window) : m_display(display), m_window(window) {
        m_display->Drop();
    }
    // Runs on early returns too, so a preview that turns out to have nothing to draw still
    // refreshes the window.
    ~CPresentAtEnd() { m_display->owner->View()->DisplayView(m_window); }
    CPresentAtEnd(const CPresentAtEnd&) = delete;
    CPresentAtEnd& operator=(const CPresentAtEnd&) = delete;

private:
    CMangaEventDisplay* m_display;
    CViewWindow* m_window;
};

} // namespace

NRECT TProvisionalInk::Bounds() const {
    NRECT r;
    // A point without a width counts as width 0. For x = 10.5 and width 6 the reach is 5, so the
    // box runs from floor(5.5) = 5 to ceil(15.5) = 16.
    for (size_t i = 0; i < points.size(); ++i) {
        // Half the width, one pixel of anti-aliased rim and the rounding of the ends.
        const double reach = (i < widths.size() ? widths[i] : 0.0) / 2 + 2;
        const int x0 = int(std::floor(points[i].x - reach)), y0 = int(std::floor(points[i].y - reach));
        const int x1 = int(std::ceil(points[i].x + reach)), y1 = int(std::ceil(points[i].y + reach));
        r.Add(NRECT(x0, y0, x1 - x0, y1 - y0));
    }
    return r;
}

void CMangaEventDisplay::SetProvisional(TProvisionalInk ink) {
    if (ink == m_ink) return;
    // Both areas are needed, the old one to wipe the ink that goes and the new one to draw what
    // comes. The new bounds must be taken before ink is moved from.
    m_inkDirty.Add(m_ink.Bounds());
    m_inkDirty.Add(ink.Bounds());
    m_ink = std::move(ink);
}

// Reading empties the area, so each change is handed out once.
NRECT CMangaEventDisplay::TakeInkDirty() {
    const NRECT r = m_inkDirty;
    m_inkDirty.SetNull();
    return r;
}

void CMangaEventDisplay::ShowInk() {
    // Without a callback the area is kept, and goes on growing until someone takes it.
    if (m_inkDirty.IsNull() || !repaintClient) return;
    repaintClient(TakeInkDirty());
}

void CMangaEventDisplay::Restore(CViewWindow* window) {
    // The guard alone does the work: the old preview is dropped and the window shown with no new
    // shapes.
    CPresentAtEnd present(this, window);
}

void CMangaEventDisplay::AddLine(double x0, double y0, double x1, double y1) {
    shapes.push_back({TPreviewShape::Line, {{x0, y0}, {x1, y1}}});
}

void CMangaEventDisplay::DisplayStraight(CViewWindow* window) {
    CPresentAtEnd present(this, window);
    if (owner->Align()->setting) return;
    const CMangaEventMouse& m = *m_parts.mouse;
    double x0, y0, x1, y1;
    m_parts.view->ImageToClient(m.straightX, m.straightY, &x0, &y0);
    m_parts.view->ImageToClient(m.imageX, m.imageY, &x1, &y1);
    AddLine(x0, y0, x1, y1);
}

// Gives the dragged box in client coordinates, with w or h negative for a drag to the left or
// upwards. Both refusals come before the outputs are written, so callers must not read them after
// false.
bool CMangaEventDisplay::DraggedBox(double* x, double* y, double* w, double* h) {
    if (!owner->RectEllipseEnabled()) return false;
    const CMangaEventMouse& m = *m_parts.mouse;
    const CMangaTool& tool = *m_parts.tool;
    CVector2d a(m.pressImageX, m.pressImageY), b(m.imageX, m.imageY);
    // The path tool uses the raw positions; the others use the snapped ones, cut to whole image
    // pixels.
    if (!tool.IsPath()) {
        a = {std::trunc(m.pressSnapImageX), std::trunc(m.pressSnapImageY)};
        b = {std::trunc(m.snapImageX), std::trunc(m.snapImageY)};
    }
    if (m.selectMove) return false;
    double x1, y1;
    m_parts.view->ImageToClient(a.x, a.y, x, y);
    m_parts.view->ImageToClient(b.x, b.y, &x1, &y1);
    *w = x1 - *x;
    *h = y1 - *y;
    const CMangaControl& c = *m_parts.control;
    const bool fill = tool.IsFill(), select = tool.IsSelect();
    if ((fill && c.fillAspect) || (select && c.selectAspect)) FixAspect(*w, *h);
    // The press point becomes the centre: x = 100 and w = 30 turn into x = 70 and w = 60. The
    // aspect is fixed first, so that the doubled box keeps it.
    if ((fill && c.fillCenter) || (select && c.selectCenter)) {
        *x -= *w;
        *y -= *h;
        *w *= 2;
        *h *= 2;
    }
    return true;
}

void CMangaEventDisplay::DisplayRect(CViewWindow* window) {
    if (!owner->RectEllipseEnabled()) return;
    CPresentAtEnd present(this, window);
    double x, y, w, h;
    if (!DraggedBox(&x, &y, &w, &h)) return;
    const CMangaControl& c = *m_parts.control;
    const CMangaTool& tool = *m_parts.tool;
    // Negative stands for square corners; a ratio of 0 still takes the rounded path.
    double ratio = -1.0;
    if (tool.IsFillRect() && c.fillRound) ratio = c.fillRoundRatio;
    if (tool.IsSelectRect() && c.selectRound) ratio = c.selectRoundRatio;
    if (ratio < 0) {
        // The second point is the signed size here, whereas DisplayEllipse stores the opposite
        // corner.
        shapes.push_back({TPreviewShape::Rect, {{x, y}, {w, h}}});
        return;
    }
    CShape round;
    // The centre is taken from the signed size and the extent from its absolute value: x = 100 and
    // w = -40 give centre 80 and width 40.
    round.RoundRect(x + w / 2, y + h / 2, std::abs(w), std::abs(h), 0.0, ratio);
    if (round.vertex.empty()) return;
    round.CloseVertex();
    shapes.push_back({TPreviewShape::Polygon, std::move(round.vertex)});
}

void CMangaEventDisplay::DisplayEllipse(CViewWindow* window) {
    if (!owner->RectEllipseEnabled()) return;
    CPresentAtEnd present(this, window);
    double x, y, w, h;
    if (DraggedBox(&x, &y, &w, &h)) shapes.push_back({TPreviewShape::Ellipse, {{x, y}, {x + w, y + h}}});
}

void CMangaEventDisplay::DisplayPolygon(CViewWindow* window, bool closing) {
    CPresentAtEnd present(this, window);
    const CMangaEventMouse& m = *m_parts.mouse;
    if (m.selectMove) return;
    std::vector<CVector2d> placed;
    for (const CVector2d& p : m_parts.polygon) {
        CVector2d c;
        m_parts.view->ImageToClient(p.x, p.y, &c.x, &c.y);
        placed.push_back(c);
    }
    for (size_t i = 1; i < placed.size(); ++i)
        AddLine(placed[i - 1].x, placed[i - 1].y, placed[i].x, placed[i].y);
    if (placed.empty()) return;
    // The last placed point is joined to the snapped pointer; closing adds the side back to the
    // first point.
    AddLine(placed.back().x, placed.back().y, m.snapClientX, m.snapClientY);
    if (closing) AddLine(m.snapClientX, m.snapClientY, placed.front().x, placed.front().y);
}

void CMangaEventDisplay::DisplayLine(CViewWindow* window) {
    CPresentAtEnd present(this, window);
    const CMangaEventMouse& m = *m_parts.mouse;
    double x0, y0;
    m_parts.view->ImageToClient(m.pressSnapImageX, m.pressSnapImageY, &x0, &y0);
    double x1 = m.snapClientX, y1 = m.snapClientY;
    const CMangaTool& tool = *m_parts.tool;
    // Shift works in reverse for the division tool: it snaps unless Shift is held, while the other
    // tools snap only with it. A drag of 30 by 10 becomes horizontal, and equal sides become
    // vertical.
    if (tool.UIShiftSnap() && (tool.IsDiv() != IsKeydown(MK_Shift))) {
        if (std::abs(x1 - x0) > std::abs(y1 - y0))
            y1 = y0;
        else
            x1 = x0;
    }
    AddLine(x0, y0, x1, y1);
}

void CMangaEventDisplay::DisplayCurve(CViewWindow* window) {
    CPresentAtEnd present(this, window);
    const CMangaEventMouse& m = *m_parts.mouse;
    CPointList control;
    for (const CVector2d& p : m_parts.polygon) {
        CVector2d c;
        m_parts.view->ImageToClient(p.x, p.y, &c.x, &c.y);
        control.push_back(c);
    }
    // The pointer serves as the last control point, so the curve follows it before the next point
    // is placed.
    control.emplace_back(m.clientX, m.clientY);
    CPointList curve;
    CCatmullRom::CreateStroke(control, curve);
    for (size_t i = 1; i < curve.size(); ++i) AddLine(curve[i - 1].x, curve[i - 1].y, curve[i].x, curve[i].y);
}

} // namespace kiln

// The selection tools' shapes: rectangles (plain, rounded or turned with the view), ellipses,
// polygons and lassos, drawn into the mask as new, added or subtracted shapes. A new shape's
// record holds the whole mask; an added or subtracted one only the shape's rectangle.
#include "core/commands/command_frame.h"
#include "core/commands/select_commands.h"
#include "core/commands/select_frame.h"
#include "core/control/manga_after.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_view_base.h"
#include "core/control/select_limits.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_event_lock.h"
#include "core/engine/manga_undo.h"
#include "core/geometry/bezier_path.h"
#include "core/geometry/polygon_fill.h"
#include "core/geometry/shape.h"
#include "core/image/clip.h"

#include <cmath>
#include <string>

namespace kiln {

namespace {

constexpr double kTwoRootTwo = 2.8284271247461903;

int Trunc(double v) {
    return int(std::trunc(v));
}

std::string Label(const char* shape, int op) {
    const char* sign = op == SelectOpAdd ? "+" : op == SelectOpSubtract ? "-" : "";
    return std::string("Select (") + sign + shape + ")";
}

// The polygon options of the selection: fractional span ends and sub-rows with anti-alias.
CPolygonInfo PolygonOptions(const CMangaControl& control) {
    CPolygonInfo info;
    info.antiAlias = info.overSample = control.selectAA;
    return info;
}

// The value a shape writes: 0 takes away, 255 adds.
TBpp8 ShapeValue(int op) {
    return TBpp8{uint8_t(op == SelectOpSubtract ? 0 : 255)};
}

// A shape without extent: a selection with content is cleared, with its own record.
void NoShape(CMangaEvent* event, const CMangaSelect& select) {
    if (SelectHasContent(select.m_image)) EventSelectClear(event);
}

// The record and, for a new shape, the emptied mask; false when the record could not be kept.
bool BeginShape(const TCommandTarget& t, int op, const NRECT& shape, const std::string& label) {
    if (!PushSelectRecord(t, op == SelectOpNew ? WholeMask(*t.select) : shape, label)) return false;
    if (op == SelectOpNew) t.select->m_image.Clear();
    return true;
}

// The notification of the changed rectangle: the shape's, united with the old content for add
// and subtract.
void NotifyShape(const TCommandTarget& t, int op, NRECT r, const NRECT& before) {
    if (op != SelectOpNew) r.Add(before);
    r.GetAnd(r, WholeMask(*t.select));
    if (op == SelectOpNew)
        CMangaAfter::SelectEditNew(t.view, t.select, r.x, r.y, r.width, r.height);
    else
        CMangaAfter::SelectEdit(t.view, t.select, r.x, r.y, r.width, r.height);
}

// The dragged rectangle made positive, and what the rectangle and ellipse share.
struct TShapeDrag {
    double x, y, w, h, rw, rh, angle;

    TShapeDrag(double x_, double y_, double w_, double h_, double rw_, double rh_, double angle_)
        : x(x_), y(y_), w(w_), h(h_), rw(rw_), rh(rh_), angle(angle_) {
        if (w < 0) {
            x += w;
            w = -w;
        }
        if (h < 0) {
            y += h;
            h = -h;
        }
    }
    bool Empty() const { return w * h == 0 && rw * rh == 0; }
    double CentreX() const { return x + w * 0.5; }
    double CentreY() const { return y + h * 0.5; }
    // The square around a turned shape, wide enough for any turn.
    NRECT TurnedBounds() const {
        const double d = std::sqrt((rw / 2) * (rw / 2) + (rh / 2) * (rh / 2)) * kTwoRootTwo + 10;
        return NRECT(Trunc(CentreX() - d / 2), Trunc(CentreY() - d / 2), Trunc(d), Trunc(d));
    }
};

} // namespace

void EventSelectRect(CMangaEvent* event, double x, double y, double w, double h, double rw, double rh,
                     int op) {
    if (EventLocked()) return;
    const TCommandTarget t = CommandTarget(event);
    if (!t.page || !t.select) return;
    const CMangaControl& control = *t.control;
    TShapeDrag drag(x, y, w, h, rw, rh, t.view->Rot());
    const bool plain = drag.angle == 0 && !control.selectRound;
    CImageTile8& mask = t.select->m_image;
    TClipFillInfo clipped{Trunc(drag.x), Trunc(drag.y), Trunc(drag.w), Trunc(drag.h)};
    if (drag.Empty() || (plain && !ClipFillInfo(TClipSize{mask.Width(), mask.Height()}, clipped))) {
        NoShape(event, *t.select);
        return;
    }
    if (plain) drag = TShapeDrag(clipped.x, clipped.y, clipped.w, clipped.h, rw, rh, 0);
    const NRECT shape = drag.angle == 0 ? NRECT(Trunc(drag.x), Trunc(drag.y), Trunc(drag.w), Trunc(drag.h))
                                        : drag.TurnedBounds();
    const NRECT before = mask.AllocatedRect();
    if (!BeginShape(t, op, shape, Label("Rect", op))) return;
    const TBpp8 v = ShapeValue(op);
    if (plain) {
        CFillInfo<TBpp8> info;
        info.op = FillCopy;
        info.color = v;
        mask.Fill(&info, clipped.x, clipped.y, clipped.w, clipped.h);
    } else {
        CShape outline;
        if (control.selectRound)
            outline.RoundRect(drag.CentreX(), drag.CentreY(), drag.rw, drag.rh, drag.angle,
                              control.selectRoundRatio);
        else
            outline.Rect(drag.CentreX(), drag.CentreY(), drag.rw, drag.rh, drag.angle);
        CPolygonInfo info = PolygonOptions(control);
        FillPolygon(&mask, outline.vertex, v, 255, &info);
    }
    const bool rectangle = plain && op == SelectOpNew;
    if (rectangle)
        t.select->m_ants.GetRegionRect(&mask, shape.x, shape.y, shape.width, shape.height);
    else
        t.select->m_ants.GetRegion(&mask);
    t.select->m_type = rectangle ? SelectRect : SelectShape;
    NotifyShape(t, op, shape, before);
}

void EventSelectEllipse(CMangaEvent* event, double x, double y, double w, double h, double rw, double rh,
                        int op) {
    if (EventLocked()) return;
    const TCommandTarget t = CommandTarget(event);
    if (!t.page || !t.select) return;
    const CMangaControl& control = *t.control;
    const TShapeDrag drag(x, y, w, h, rw, rh, t.view->Rot());
    if (drag.Empty()) {
        NoShape(event, *t.select);
        return;
    }
    CImageTile8& mask = t.select->m_image;
    // The anti-aliased rim may reach two pixels past the dragged rectangle.
    const NRECT shape =
        drag.angle == 0 ? NRECT(Trunc(drag.x) - 2, Trunc(drag.y) - 2, Trunc(drag.w) + 4, Trunc(drag.h) + 4)
                        : drag.TurnedBounds();
    const NRECT before = mask.AllocatedRect();
    if (!BeginShape(t, op, shape, Label("Ellipse", op))) return;
    CShape outline;
    if (drag.angle == 0)
        outline.Ellipse(drag.CentreX(), drag.CentreY(), drag.w, drag.h, 0);
    else
        outline.Ellipse(drag.CentreX(), drag.CentreY(), drag.rw, drag.rh, drag.angle);
    CPolygonInfo info = PolygonOptions(control);
    FillPolygon(&mask, outline.vertex, ShapeValue(op), 255, &info);
    t.select->m_type = SelectShape;
    NotifyShape(t, op, shape, before);
    t.select->m_ants.GetRegion(&mask);
}

void EventSelectPolygon(CMangaEvent* event, const std::vector<CVector2d>& points, int op) {
    if (EventLocked()) return;
    const TCommandTarget t = CommandTarget(event);
    if (!t.page || !t.select) return;
    const CMangaControl& control = *t.control;
    CImageTile8& mask = t.select->m_image;
    const NRECT before = mask.AllocatedRect();
    CPointList outline;
    if (control.selectRound && points.size() >= 3) {
        CBezierPath path;
        path.CreateShape(points, control.selectRoundRatio);
        path.ExportVertex(outline);
    } else {
        outline = points;
    }
    // The bounds of what is filled: a smoothed outline may bulge past the points.
    NRECT bounds;
    for (const CVector2d& p : outline) bounds.Add(Trunc(p.x), Trunc(p.y));
    bounds.Extend(1, 1);
    if (!BeginShape(t, op, bounds, Label("Polygon", op))) return;
    if (outline.size() >= 3) {
        CPolygonInfo info = PolygonOptions(control);
        if (control.selectOddEven)
            FillPolygon(&mask, outline, ShapeValue(op), 255, &info);
        else
            FillPolygonNZ(&mask, outline, ShapeValue(op), 255, &info);
    }
    t.select->m_type = SelectShape;
    // Even a new polygon notifies as an edit: what it replaced may lie outside its bounds.
    NRECT r = bounds;
    if (op == SelectOpNew) r.Add(before);
    r.GetAnd(r, WholeMask(*t.select));
    CMangaAfter::SelectEdit(t.view, t.select, r.x, r.y, r.width, r.height);
    t.select->m_ants.GetRegion(&mask);
}

} // namespace kiln

/*
 * Turns a dragged box or a list of points into a filled shape on the active layer. Each command
 * first gets its target, or stops when events are locked or the layer cannot be written, and then
 * goes one of two ways. On a vector layer it adds an object with its undo record, gives it its
 * geometry and refreshes the view. Otherwise it draws the outline into a page-sized coverage mask,
 * which is painted into the layer by the fill that suits its pixel format.
 */
#include "core/commands/shape_fill_commands.h"

#include "core/commands/command_frame.h"
#include "core/control/manga_after.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_view_base.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_event_lock.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_vector.h"
#include "core/geometry/bezier_path.h"
#include "core/geometry/polygon_fill.h"
#include "core/geometry/shape.h"
#include "core/text/message_catalogue.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kiln {

namespace {

using TPoints = std::vector<CVector2d>;

// The labels of one shape: raster fill, vector add, and the new object's name.
struct TShapeKind {
    const char* fill;
    const char* add;
    // Turned into text by S() when an object is added, whereas the two labels above are used as
    // they stand.
    TMangaString name;
};

constexpr TShapeKind kRect{"Fill (Rect)", "Add (Rect)", MsgRect};
constexpr TShapeKind kEllipse{"Fill (Ellipse)", "Add (Ellipse)", MsgEllipse};
constexpr TShapeKind kPolygon{"Fill (Polygon)", "Add (Polygon)", MsgPolygon};
constexpr TShapeKind kLine{"Fill (Line)", "Add (Line)", MsgLine};
constexpr TShapeKind kFrame{"Fill (Frame)", "Add (Frame)", MsgFrame};
// Shares its object name with kFrame, so only the undo labels tell the two apart.
constexpr TShapeKind kFrameRect{"Fill (RectFrame)", "Add (RectFrame)", MsgFrame};

// The target when the shape may be drawn: events not locked, a visible, unlocked active layer.
bool Writable(const TCommandTarget& t) {
    // The null tests must come first, as the page is dereferenced for LayerWritable.
    return t.page && t.layer && LayerWritable(*t.page, t.index);
}

// Clamps before narrowing: 300 becomes 255, where a bare cast would wrap to 44, and -5 becomes 0.
uint8_t Opacity(int opacity) {
    return uint8_t(std::clamp(opacity, 0, 255));
}

// A negative size moves the corner and turns positive.
void Normalise(double& x, double& y, double& w, double& h) {
    // The corner has to move while the size is still negative: x 50 with w -20 becomes x 30 with w
    // 20.
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
}

// False without a view, so a caller may use t.view freely once this has returned true.
bool Rotated(const TCommandTarget& t) {
    return t.view && t.view->Rot() != 0.0;
}

// The coverage mask of a raster shape: the page's size, empty.
struct TCoverage {
    CImageTile8 mask;
    CPolygonInfo info;
    // The opacity is written as the mask value, so the coverage already carries it when the colour
    // is painted.
    uint8_t value;

    TCoverage(const CMangaEngine& page, bool antiAlias, int opacity) : value(Opacity(opacity)) {
        info.antiAlias = info.overSample = antiAlias;
        if (!mask.Resize(page.width, page.height)) mask.Resize(1, 1);
    }
    // An area enclosed twice by a self-crossing outline stays empty under this rule.
    void EvenOdd(const TPoints& outline) { FillPolygon(&mask, outline, TBpp8{value}, 255, &info); }
    // Fills wherever the winding number is not zero, so overlapping parts that run the same way
    // stay solid.
    void NonZero(const TPoints& outline) { FillPolygonNZ(&mask, outline, TBpp8{value}, 255, &info); }
    // The contours go in together, so that one lying inside another cuts a hole; filling them one
    // by one would paint over it.
    void EvenOdd(const std::vector<TPoints>& contours) {
        FillPolygon(&mask, contours, TBpp8{value}, 255, &info);
    }
    // Whole pixels from the truncated corner over the truncated size, hard-edged.
    void Box(double x, double y, double w, double h) {
        CFillInfo<TBpp8> fill;
        fill.color = TBpp8{value};
        // Corner and size are cut separately: x 10.7 with w 5.6 gives a start of 10 and a width of
        // 5, and a width below 1 gives 0.
        mask.Fill(&fill, int(x), int(y), int(w), int(h));
    }
};

// Paints the coverage into the active raster layer with one record under the label and
// refreshes what changed. Nothing, and no record, when the coverage is empty or the layer has
// no 1-, 8- or 32-bit store.
void PaintShapeCoverage(const TCommandTarget& t, TCoverage& coverage, TBpp32 colour, const char* label) {
    if (coverage.mask.AllocatedRect().IsNull()) return;
    NRECT changed;
    switch (t.layer->type) {
    case Layer32bpp:
        changed = CMangaAfter::Fill32_(colour, coverage.mask, t.page, t.undo, label);
        break;
    case Layer8bpp:
        changed = CMangaAfter::Fill8_(colour, coverage.mask, t.page, t.undo, label);
        break;
    case Layer1bpp:
        changed = CMangaAfter::Fill1_(colour, coverage.mask, t.page, t.undo, label);
        break;
    default:
        return;
    }
    // The pixels are changed by now; without a view there is only no display to refresh.
    if (!changed.IsNull() && t.view)
        CMangaAfter::LayerEdit(t.view, t.layer, changed.x, changed.y, changed.width, changed.height);
}

// A new object of the kind above the selected ones, recorded and named; null (nothing added,
// nothing recorded) when the list is full or memory ran out.
CMangaVector* AddObject(const TCommandTarget& t, const TShapeKind& kind, TBpp32 colour, int opacity,
                        bool aa) {
    CMangaLayer* layer = t.layer;
    CMangaVector* object = t.page->AddVector(layer, layer->VectorAddIndex());
    if (!object) return nullptr;
    // The undo record needs the object's actual place in the list, so it is looked up after the
    // insertion.
    const int index = layer->vectors.index_of(object);
    if (!t.undo->PushUndoVectorAdd(t.index, index, kind.add)) {
        // An object without a record could not be undone, so it is taken out again.
        layer->vectors.erase(index);
        return nullptr;
    }
    // The counter moves on only after the record is pushed, so a refused object uses up no number.
    object->m_prop.m_name = std::to_wstring(layer->IncVectorCount()) + L" " + S(kind.name);
    object->m_prop.m_color = colour;
    object->m_prop.m_alpha = Opacity(opacity);
    object->m_prop.m_aa = aa;
    return object;
}

// A vertex list that could not be copied takes the object and its record back.
bool KeepOrTakeBack(const TCommandTarget& t, CMangaVector* object, bool built) {
    if (built) return true;
    t.layer->vectors.erase(t.layer->vectors.index_of(object));
    // Removes the right record only while AddObject's is still the newest, so nothing may be
    // pushed between the two calls. The callers leave the object alone after a false result.
    t.undo->DropNewest();
    return false;
}

// Called last, once the geometry and properties are set, so that the refresh sees the finished
// object.
void Refresh(const TCommandTarget& t, const CMangaVector* object) {
    if (t.view) CMangaAfter::VectorEdit(t.view, t.layer, t.layer->vectors.index_of(object));
}

// The common start of the three box shapes: the target, or none when the command refuses.
bool BoxTarget(CMangaEvent* event, TCommandTarget& t) {
    if (EventLocked()) return false;
    t = CommandTarget(event);
    return Writable(t);
}

// The common start of the three list shapes: false when nothing is drawn (the list then
// emptied, unless events are locked). closed drops a last point repeating the first.
bool ListTarget(CMangaEvent* event, TPoints& points, size_t least, bool closed, TCommandTarget& t) {
    // This is the one refusal that leaves the caller's points in place.
    if (EventLocked()) return false;
    // The count test also protects back() and front() below, which need a list that is not empty.
    if (points.size() < least) {
        points.clear();
        return false;
    }
    // Only one point is dropped, on exact equality, and after the count was tested: A, B, A passes
    // a least of 3 and goes on as A, B.
    if (closed && points.back().x == points.front().x && points.back().y == points.front().y)
        points.pop_back();
    t = CommandTarget(event);
    if (Writable(t)) return true;
    points.clear();
    return false;
}

// The band of the line width inside the closed polygon.
void FrameBand(TCoverage& coverage, const TPoints& points, double width) {
    CShape2 band;
    band.Frame(points, width, true);
    coverage.EvenOdd(band.contours);
}

} // namespace

void EventFillRect(CMangaEvent* event, double x, double y, double w, double h, double sw, double sh,
                   TBpp32 colour, int opacity) {
    TCommandTarget t;
    if (!BoxTarget(event, t)) return;
    const CMangaControl& control = *t.control;
    Normalise(x, y, w, h);
    if (t.layer->TypeVector()) {
        // Leaving before AddObject means that a click without a drag makes no object, record or
        // counter step.
        if (w * h == 0) return;
        CMangaVector* object = AddObject(t, kRect, colour, opacity, control.fillAA);
        if (!object) return;
        object->SetRect(x, y, w, h);
        // The rounding is stored as properties beside the plain box, while the raster path below
        // builds it into the outline.
        object->m_prop.m_round = control.fillRound;
        object->m_prop.m_roundRate = control.fillRoundRatio;
        Refresh(t, object);
        return;
    }
    TCoverage coverage(*t.page, control.fillAA, opacity);
    // The centre comes from the page box in both cases; only the size changes to sw by sh when the
    // view is rotated, so the turned shape stays centred on the drag.
    const double cx = x + w / 2, cy = y + h / 2;
    CShape shape;
    if (Rotated(t)) {
        if (control.fillRound)
            shape.RoundRect(cx, cy, sw, sh, t.view->Rot(), control.fillRoundRatio);
        else
            shape.Rect(cx, cy, sw, sh, t.view->Rot());
        coverage.EvenOdd(shape.vertex);
    } else if (control.fillRound) {
        shape.RoundRect(cx, cy, w, h, 0.0, control.fillRoundRatio);
        coverage.EvenOdd(shape.vertex);
    } else {
        // A plain upright rectangle does not go through the polygon filler, so the anti-alias
        // option has no effect on it.
        coverage.Box(x, y, w, h);
    }
    PaintShapeCoverage(t, coverage, colour, kRect.fill);
}

void EventFillEllipse(CMangaEvent* event, double x, double y, double w, double h, double sw, double sh,
                      TBpp32 colour, int opacity) {
    TCommandTarget t;
    if (!BoxTarget(event, t)) return;
    const CMangaControl& control = *t.control;
    Normalise(x, y, w, h);
    if (t.layer->TypeVector()) {
        if (w * h == 0) return;
        CMangaVector* object = AddObject(t, kEllipse, colour, opacity, control.fillAA);
        if (!object) return;
        object->SetEllipse(x, y, w, h);
        Refresh(t, object);
        return;
    }
    TCoverage coverage(*t.page, control.fillAA, opacity);
    // The centre is that of the page box either way; a rotated view supplies its own size and
    // angle, an upright one the box size and angle 0.
    CShape shape;
    if (Rotated(t))
        shape.Ellipse(x + w / 2, y + h / 2, sw, sh, t.view->Rot());
    else
        shape.Ellipse(x + w / 2, y + h / 2, w, h, 0.0);
    coverage.EvenOdd(shape.vertex);
    PaintShapeCoverage(t, coverage, colour, kEllipse.fill);
}

void EventFillFrameRect(CMangaEvent* event, double x, double y, double w, double h, double sw, double sh,
                        TBpp32 colour, int opacity) {
    TCommandTarget t;
    if (!BoxTarget(event, t)) return;
    const CMangaControl& control = *t.control;
    if (t.layer->TypeVector()) {
        CMangaVector* object = AddObject(t, kFrameRect, colour, opacity, control.fillAA);
        if (!object) return;
        // The box goes in with its signs as dragged, since Normalise is not called in this
        // command.
        object->SetFrameRect(x, y, w, h, control.fillWidth);
        Refresh(t, object);
        return;
    }
    TPoints corners;
    if (Rotated(t)) {
        // The centre does not depend on the drag direction: x 100 with w -40 and x 60 with w 40
        // both give 80.
        const double cx = x + w / 2, cy = y + h / 2, a = sw / 2, b = sh / 2, r = t.view->Rot();
        const double c = std::cos(r), s = std::sin(r);
        const CVector2d half[] = {{-a, -b}, {a, -b}, {a, b}, {-a, b}};
        // Turns each half-size corner about the centre. For a quarter turn c is 0 and s is 1, so
        // (-a, -b) lands at (cx + b, cy - a).
        for (const CVector2d& d : half) corners.emplace_back(cx + d.x * c - d.y * s, cy + d.x * s + d.y * c);
    } else {
        corners = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    }
    TCoverage coverage(*t.page, control.fillAA, opacity);
    FrameBand(coverage, corners, control.fillWidth);
    PaintShapeCoverage(t, coverage, colour, kFrameRect.fill);
}

void EventFillPolygon(CMangaEvent* event, TPoints& points, TBpp32 colour, int opacity) {
    TCommandTarget t;
    if (!ListTarget(event, points, 3, true, t)) return;
    const CMangaControl& control = *t.control;
    if (t.layer->TypeVector()) {
        if (CMangaVector* object = AddObject(t, kPolygon, colour, opacity, control.fillAA)) {
            object->m_prop.m_oddEven = control.fillOddEven;
            if (KeepOrTakeBack(t, object,
                               object->SetPolygon(points, control.fillRound, control.fillRoundRatio)))
                Refresh(t, object);
        }
        // Reached as well when no object could be added or its vertices failed, so the list is
        // emptied in those cases too.
        points.clear();
        return;
    }
    TCoverage coverage(*t.page, control.fillAA, opacity);
    TPoints outline = points;
    // The count is tested again because dropping the closing point may have left only two.
    if (control.fillRound && points.size() >= 3) {
        CBezierPath curve;
        curve.CreateShape(points, control.fillRoundRatio);
        // Clears the copied corners so that they cannot stay in front of the curve's vertices.
        outline.clear();
        curve.ExportVertex(outline);
    }
    // The two rules differ only where the outline overlaps itself: a five-pointed star drawn in
    // one stroke has an empty middle under even-odd and a solid one under non-zero.
    if (control.fillOddEven)
        coverage.EvenOdd(outline);
    else
        coverage.NonZero(outline);
    PaintShapeCoverage(t, coverage, colour, kPolygon.fill);
    points.clear();
}

void EventFillLine(CMangaEvent* event, TPoints& points, TBpp32 colour, int opacity) {
    TCommandTarget t;
    // Passing false for closed keeps a last point equal to the first, so a loop is drawn back to
    // its start.
    if (!ListTarget(event, points, 2, false, t)) return;
    const CMangaControl& control = *t.control;
    if (t.layer->TypeVector()) {
        if (CMangaVector* object = AddObject(t, kLine, colour, opacity, control.fillAA)) {
            const bool built =
                object->SetLine(points, control.fillRound, control.fillRoundRatio, control.fillWidth);
            if (KeepOrTakeBack(t, object, built)) Refresh(t, object);
        }
        points.clear();
        return;
    }
    TCoverage coverage(*t.page, control.fillAA, opacity);
    CShape outline;
    // Only the points and the width go in, so the rounding options bear on the vector line alone.
    outline.NLine(points, control.fillWidth);
    // The outline of a thick line can overlap itself at bends or crossings, where even-odd would
    // leave holes.
    coverage.NonZero(outline.vertex);
    PaintShapeCoverage(t, coverage, colour, kLine.fill);
    points.clear();
}

void EventFillFrame(CMangaEvent* event, TPoints& points, TBpp32 colour, int opacity) {
    TCommandTarget t;
    if (!ListTarget(event, points, 3, true, t)) return;
    const CMangaControl& control = *t.control;
    if (t.layer->TypeVector()) {
        if (CMangaVector* object = AddObject(t, kFrame, colour, opacity, control.fillAA)) {
            if (KeepOrTakeBack(t, object, object->SetFrame(points, control.fillWidth))) Refresh(t, object);
        }
        points.clear();
        return;
    }
    TCoverage coverage(*t.page, control.fillAA, opacity);
    FrameBand(coverage, points, control.fillWidth);
    PaintShapeCoverage(t, coverage, colour, kFrame.fill);
    // The points are emptied only after painting, as the band is built from them.
    points.clear();
}

} // namespace kiln

#pragma once
// The rubber-band previews of one document: the straight-brush line, the lines, rectangles,
// ellipses, polygons and curves a shape tool drags out. Each call replaces the previous preview
// by the new one, described in client pixels, and then has the window show the view's back
// buffer again; the document window's paint event draws the description over the page, black
// and then white one pixel away. Nothing here touches the page or the view's pixels, and the
// next repaint of the tool state machine, or the end of the gesture, drops the preview.
//
// It also holds a stroke's provisional ink: the part of the stroke the renderer still holds back
// for later points, shown on the window only, so that the ink reaches the pen at once. Its
// changes are repainted over the union of the old and the new ink's area, merged into the
// stroke's own repaint when one comes.
#include "core/base/nrect.h"
#include "core/geometry/vector2.h"
#include "core/image/pixel_types.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kiln {

class CMangaEvent;
class CViewWindow;
struct TMangaEventParts;

// One preview outline, client pixels. Line: two ends; Rect: (x, y) and (width, height), which
// may be negative; Ellipse: (left, top) and (right, bottom); Polygon: an open polyline.
struct TPreviewShape {
    enum TKind : int32_t { Line, Rect, Ellipse, Polygon };
    TKind kind = Line;
    std::vector<CVector2d> points;

    bool operator==(const TPreviewShape&) const = default;
};

// A polyline of round-capped ink in client pixels: the diameter at each point runs linearly to
// the next; color's alpha is the opacity.
struct TProvisionalInk {
    std::vector<CVector2d> points;
    std::vector<double> widths;
    TBpp32 color{};

    bool Empty() const { return points.empty(); }
    // The client pixels the ink may touch, anti-aliased rim included; null when empty.
    NRECT Bounds() const;
    bool operator==(const TProvisionalInk&) const = default;
};

class CMangaEventDisplay {
public:
    CMangaEventDisplay(CMangaEvent* owner, TMangaEventParts& parts) : owner(owner), m_parts(parts) {}
    CMangaEventDisplay(const CMangaEventDisplay&) = delete;
    CMangaEventDisplay& operator=(const CMangaEventDisplay&) = delete;

    // From the end of the last straight-brush segment to the pointer, unless a ruler's points
    // are being placed.
    void DisplayStraight(CViewWindow* window);
    // The dragged box of a rectangle or ellipse tool: keep-aspect, from-centre and rounded
    // corners by the tool's options; nothing while the selection moves.
    void DisplayRect(CViewWindow* window);
    void DisplayEllipse(CViewWindow* window);
    // The points placed so far and the line on to the pointer; closing adds the line back to
    // the first point.
    void DisplayPolygon(CViewWindow* window, bool closing);
    // From the press to the pointer, snapped to horizontal or vertical by Shift (the panel
    // division snaps while Shift is up).
    void DisplayLine(CViewWindow* window);
    // The curve through the points placed so far and the pointer.
    void DisplayCurve(CViewWindow* window);

    // The window shows the back buffer again: the preview goes.
    void Restore(CViewWindow* window);
    // The preview goes without touching the window (a repaint is on its way).
    void Drop() { shapes.clear(); }
    const std::vector<TPreviewShape>& Shapes() const { return shapes; }

    // Replaces the provisional ink (an empty one removes it); the old and the new area wait
    // for the next paint.
    void SetProvisional(TProvisionalInk ink);
    const TProvisionalInk& Provisional() const { return m_ink; }
    // The area whose ink changed since the last paint, emptied: the window's paint takes it.
    NRECT TakeInkDirty();
    // Repaints what TakeInkDirty still holds through repaintClient, when it is set.
    void ShowInk();

    CMangaEvent* owner;
    // Strokes show their provisional ink.
    bool provisionalInk = true;
    // The window repaints a client area from the pixels it shows, with the ink over them.
    std::function<void(const NRECT&)> repaintClient;

private:
    TMangaEventParts& m_parts;

    void AddLine(double x0, double y0, double x1, double y1);
    // The box of DisplayRect and DisplayEllipse in client pixels; false when no preview shows.
    bool DraggedBox(double* x, double* y, double* w, double* h);

    std::vector<TPreviewShape> shapes;
    TProvisionalInk m_ink;
    NRECT m_inkDirty;
};

} // namespace kiln

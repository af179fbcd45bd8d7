/*
 * Decides what of the floating transform lies under a client point: 0 for a handle, 1 for the
 * inside, 2 for the outside, -1 when nothing floats. Handles are tried first, by distance on
 * screen. If none is near, the point is tested against the shape: in the box's own axes for a
 * rotated and zoomed box, in page coordinates for a free quad or a mesh. OnTransform leaves the
 * answer in info->hit as well.
 */
#include "core/control/transform_hit.h"

#include "core/control/anchor_info.h"
#include "core/control/floating_transform.h"
#include "core/control/manga_event.h"
#include "core/control/manga_view_base.h"

#include <cmath>

namespace kiln {

namespace {

// Among the points within the radius of (x, y), the nearest; the lower index on a tie.
int NearestHandle(const CMangaEvent& event, const std::vector<CVector2d>& points, int x, int y) {
    int best = -1;
    // Starting at the radius makes one comparison do both jobs; a handle exactly at the radius is
    // not hit.
    double bestDistance = event.AnchorRadius();
    for (size_t i = 0; i < points.size(); ++i) {
        double cx, cy;
        event.View()->ImageToClient(points[i].x, points[i].y, &cx, &cy);
        const double d = std::hypot(cx - x, cy - y);
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    return best;
}

} // namespace

bool InsideConvex(const std::vector<CVector2d>& points, CVector2d q) {
    const size_t n = points.size();
    if (n < 3) return false;
    double previous = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const CVector2d& a = points[i];
        const CVector2d& b = points[(i + 1) % n];
        // Cross product of the edge with the way from its end to q. For the square (0,0), (10,0),
        // (10,10), (0,10), the point (5,5) gives 50 at each edge, while (15,5) gives 50 and then
        // -50. Signs are compared with each other, so either winding will do.
        const double s = (b.x - a.x) * (q.y - b.y) - (b.y - a.y) * (q.x - b.x);
        if (i > 0 && previous * s < 0) return false;
        previous = s;
    }
    return true;
}

int OnTransform(CMangaEvent* event, int x, int y, CTransformInfo* info, bool storeAnchors) {
    info->handleDrag = info->move = info->rotate = false;
    int result = -1;
    CMangaViewBase* view = event->View();
    TFloatingTransform t;
    if (!view->GetFloatingTransform(t)) {
        // anchorIndex keeps its old value on this path.
        info->hit = result;
        return result;
    }
    if (t.type == TFloatingTransform::RotZoom) {
        const std::vector<CVector2d> handles = t.Handles8();
        info->anchorIndex = NearestHandle(*event, handles, x, y);
        if (info->anchorIndex >= 0) {
            result = 0;
            info->pressX = x;
            info->pressY = y;
        }
        if (storeAnchors) {
            t.anchors = handles;
            view->SetFloatingTransform(t);
        }
        if (result < 0) {
            const CVector2d c = t.Center();
            double cx, cy;
            view->ImageToClient(c.x, c.y, &cx, &cy);
            const double dx = x - cx, dy = y - cy;
            // Turns the offset from the centre back by the box's rotation; the view's rotation is
            // accounted for below.
            const double u = dx * std::cos(t.rot) + dy * std::sin(t.rot);
            const double v = -dx * std::sin(t.rot) + dy * std::cos(t.rot);
            const double z = view->Zoom(), phi = view->Rot();
            const double halfW = t.area.width * 0.5 * t.zoomX, halfH = t.area.height * 0.5 * t.zoomY;
            // The offset as a share of the half size. With no rotation, a width of 100 at zoomX 2
            // and a view zoom of 0.5, 40 pixels give 40 / 0.5 / 100 = 0.8, inside; 60 give 1.2,
            // outside. A half size of 0 can give NaN, which the negated tests below count as
            // outside.
            const double a = std::abs(u * std::cos(phi) - v * std::sin(phi)) / z / halfW;
            const double b = std::abs(v * std::cos(phi) + u * std::sin(phi)) / z / halfH;
            // A box scaled to nothing has no inside.
            result = !(a <= 1.0) || !(b <= 1.0) ? 2 : 1;
        }
    }
    if (t.type == TFloatingTransform::Free ||
        (t.type == TFloatingTransform::RotZoom && event->KeyHeld(KeyCtrl))) {
        // Indices 0 to 3 are the corners and 4 to 7 the middles of the sides, so 7 lies between
        // corners 3 and 0. With Ctrl on a box this index replaces the one found above.
        std::vector<CVector2d> handles(t.freeV.begin(), t.freeV.end());
        for (int k = 0; k < 4; ++k)
            handles.push_back((t.freeV[size_t(k)] + t.freeV[size_t((k + 1) % 4)]) * 0.5);
        info->anchorIndex = NearestHandle(*event, handles, x, y);
        if (info->anchorIndex >= 0) result = 0;
        // Holds only for a free quad, since the box branch has already settled on 0, 1 or 2.
        if (result == -1) {
            CVector2d p;
            view->ClientToImage(x, y, &p.x, &p.y);
            result = InsideConvex({t.freeV.begin(), t.freeV.end()}, p) ? 1 : 2;
        }
    }
    if (t.type == TFloatingTransform::Mesh) {
        info->anchorIndex = NearestHandle(*event, t.mesh, x, y);
        if (info->anchorIndex >= 0) {
            result = 0;
        } else {
            result = 2;
            CVector2d p;
            view->ClientToImage(x, y, &p.x, &p.y);
            // Points are stored row by row: with meshW 4, column 2 of row 1 is index 6.
            const auto at = [&](int c, int r) { return t.mesh[size_t(r * t.meshW + c)]; };
            // A mesh with fewer points than its grid needs is not indexed and stays at 2. The
            // corners of each cell are passed going round it, as InsideConvex needs an outline
            // that does not cross itself.
            if (int(t.mesh.size()) >= t.meshW * t.meshH)
                for (int r = 0; r + 1 < t.meshH && result == 2; ++r)
                    for (int c = 0; c + 1 < t.meshW && result == 2; ++c)
                        if (InsideConvex({at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1)}, p))
                            result = 1;
        }
    }
    info->hit = result;
    return result;
}

} // namespace kiln

// The transform drag: one pointer move applied to the floating transform by the handle record.
#include "core/control/anchor_info.h"
#include "core/control/floating_transform.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_display.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_view_base.h"
#include "core/control/vector_turn.h"

#include <cmath>

namespace kiln {

namespace {

// A scale that would collapse the picture or is no number is refused: the transform keeps what
// it had rather than hand a division by zero to the rasteriser.
bool UsableScale(double s) {
    return std::isfinite(s) && s > 0.0;
}

// Rotate and zoom, the opposite corner or edge staying: false when nothing could change.
bool StretchFromOpposite(TFloatingTransform& t, int h, CVector2d p) {
    const double w = t.area.width, hh = t.area.height;
    // The anchors form a ring of eight, corners at even indices and edges at odd ones, so indices
    // past 7 wrap round and h + 4 lies opposite h.
    const auto anchor = [&](int k) { return t.anchors[size_t(k % 8)]; };
    CVector2d centre;
    double zoomX = t.zoomX, zoomY = t.zoomY;
    if (h % 2 == 1) {
        // h + 3 and h + 5 are the ends of the opposite edge: h = 1 takes anchors 4 and 6. Their
        // midpoint m is the point that stays.
        const CVector2d m = (anchor(h + 3) + anchor(h + 5)) * 0.5;
        const double d = (m - p).Length();
        const double e = (h == 1 || h == 7) ? -1.0 : 1.0;
        if (h == 1 || h == 5) {
            zoomY = d / hh;
            // The centre lies half the new length from m along the picture's own axis, not towards
            // the pointer, so a sideways pull stretches the picture without sliding it.
            centre = m + Turned({0.0, e * d}, t.rot) * 0.5;
        } else {
            zoomX = d / w;
            centre = m + Turned({e * d, 0.0}, t.rot) * 0.5;
        }
    } else {
        const CVector2d opposite = anchor(h + 4);
        const double diagonal = std::hypot(w, hh);
        CVector2d q = p;
        if (diagonal > 0) {
            // One scale for both sides keeps the area's proportions: 300 by 400 has a diagonal of
            // 500, so a pointer 250 away gives s = 0.5 and sides of 150 and 200.
            const double s = (opposite - p).Length() / diagonal;
            const double sx = s * w, sy = s * hh;
            switch (h) {
            case 0:
                q = opposite - Turned({sx, sy}, t.rot);
                break;
            case 4:
                q = opposite + Turned({sx, sy}, t.rot);
                break;
            case 2:
                q = opposite + Turned({sx, -sy}, t.rot);
                break;
            default:
                q = opposite + Turned({-sx, sy}, t.rot);
                break;
            }
        }
        const CVector2d own = Turned(q - opposite, -t.rot);
        zoomX = std::abs(own.x) / w;
        zoomY = std::abs(own.y) / hh;
        centre = (opposite + q) * 0.5;
    }
    // Tested before anything is written, so a refusal, such as the pointer lying exactly on the
    // opposite corner, leaves both zoom and offset as they were.
    if (!UsableScale(zoomX) || !UsableScale(zoomY)) return false;
    t.zoomX = zoomX;
    t.zoomY = zoomY;
    const CVector2d offset = centre - t.AreaCenter();
    t.ofsX = offset.x;
    t.ofsY = offset.y;
    return true;
}

} // namespace

// Works on a copy: move, rotation and handle drag are applied in that order, each if its flag is
// set, and the result is stored once at the end. The step runs from (px, py) to (x, y) in client
// pixels.
void CMangaEventMouse::TransformOp(CViewWindow* window, double x, double y, double px, double py, double,
                                   double) {
    CMangaViewBase* view = m_parts.view;
    TFloatingTransform t;
    if (!view->GetFloatingTransform(t)) return;
    const CTransformInfo& info = m_parts.transform;
    const double z = view->Zoom(), r = view->Rot();
    // At zoom 2 a step of 10 client pixels to the right is 5 image pixels, or -5 in a mirrored
    // view, before the view's rotation is applied.
    double u = (x - px) / z;
    const double v = (y - py) / z;
    if (view->UseMirror()) u = -u;
    const CVector2d delta = Turned({u, v}, r);
    bool changed = false;
    if (info.move) {
        if (t.type == TFloatingTransform::RotZoom) {
            t.ofsX += delta.x;
            t.ofsY += delta.y;
            changed = true;
        } else if (t.type == TFloatingTransform::Free) {
            for (CVector2d& corner : t.freeV) corner += delta;
            changed = true;
        } else if (!t.meshLock) {
            t.MeshMove(delta.x, delta.y);
            changed = true;
        }
    }
    if (info.rotate && !(t.type == TFloatingTransform::Mesh && t.meshLock)) {
        const CVector2d c = t.type == TFloatingTransform::RotZoom ? t.Center()
                            : t.type == TFloatingTransform::Free  ? t.FreeCenter()
                                                                  : t.MeshCenter();
        double cx, cy;
        view->ImageToClient(c.x, c.y, &cx, &cy);
        // Crossing the negative x axis makes the difference jump by a full turn: from 179 to -179
        // degrees it is -358 instead of 2, which is the same orientation.
        double a = std::atan2(y - cy, x - cx) - std::atan2(py - cy, px - cx);
        if (a != 0.0) {
            if (view->UseMirror()) a = -a;
            if (t.type == TFloatingTransform::RotZoom)
                t.rot += a;
            else if (t.type == TFloatingTransform::Free)
                t.FreeRotate(c, a);
            else
                t.MeshRotate(c, a);
            changed = true;
        }
    }
    const int h = info.anchorIndex;
    if (info.handleDrag && h >= 0) {
        if (t.type == TFloatingTransform::RotZoom && h < 8 && t.area.width > 0 && t.area.height > 0) {
            if (!t.centerFixed) {
                if (t.anchors.size() >= 8) {
                    CVector2d p;
                    view->ClientToImage(x, y, &p.x, &p.y);
                    // The call stands left of the || so that it runs even when a move or rotation
                    // has already set changed.
                    changed = StretchFromOpposite(t, h, p) || changed;
                }
            } else {
                const CVector2d c = t.Center();
                double cx, cy;
                view->ImageToClient(c.x, c.y, &cx, &cy);
                const CVector2d q = Turned({x - cx, y - cy}, r - t.rot) * (1.0 / z);
                const double halfW = t.area.width / 2.0, halfH = t.area.height / 2.0;
                double zoomX = t.zoomX, zoomY = t.zoomY;
                // A corner gives both axes the mean of their two scales: with half sides of 100
                // and 50, q = (150, 50) gives (1.5 + 1.0) / 2 = 1.25.
                if (h % 2 == 0) zoomX = zoomY = (std::abs(q.x) / halfW + std::abs(q.y) / halfH) / 2;
                if (h == 1 || h == 5) zoomY = std::abs(q.y) / halfH;
                if (h == 3 || h == 7) zoomX = std::abs(q.x) / halfW;
                if (UsableScale(zoomX) && UsableScale(zoomY)) {
                    t.zoomX = zoomX;
                    t.zoomY = zoomY;
                    changed = true;
                }
            }
        } else if (t.type == TFloatingTransform::Free && h < 8) {
            if (h < 4) {
                t.freeV[size_t(h)] += delta;
            } else {
                // Handles 4 to 7 are the sides, and each moves the two corners it joins: 4 moves 0
                // and 1, 7 moves 3 and 0.
                t.freeV[size_t(h - 4)] += delta;
                t.freeV[size_t((h - 3) % 4)] += delta;
            }
            changed = true;
        } else if (t.type == TFloatingTransform::Mesh && t.ValidMeshIndex(h)) {
            t.mesh[size_t(h)] += delta;
            changed = true;
        }
    }
    if (!changed) return;
    view->SetFloatingTransform(t);
    m_parts.display->Drop();
    view->UpdateViewTransforming(window);
}

} // namespace kiln

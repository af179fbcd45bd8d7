/*
 * Bends stroke points onto the active ruler by rebuilding each from an angle and a distance, by
 * swapping a coordinate, or by searching a polyline. SnapPoint picks the form for a single point,
 * while the stroke overloads run the same point forms over a finished stroke. What must last
 * between points lives outside this class: ChooseTarget3D writes the target's indices into the
 * shared ruler state, Snap3D reads them back through TargetScene, and SnapCurve keeps its place on
 * the curve there. ChooseTarget3D therefore has to run before a stroke is bent by Snap3D.
 */
#include "core/control/brush_ruler_snap.h"

#include "core/base/numeric.h"
#include "core/brush/stroke.h"
#include "core/control/manga_align.h"
#include "core/control/manga_view_base.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace kiln {

namespace {

// No curve point farther than this (99999 pixels, squared) is snapped to.
constexpr double kCurveFarSquared = 9999800001.0;
// Starting distance for ChooseTarget3D: an object whose box centre is this far or farther is taken
// only if its box holds the window centre.
constexpr double kNoDistance = 999999.99;

CVector2d Direction(double a) {
    return {std::cos(a), std::sin(a)};
}

double AngleOf(CVector2d v) {
    return Atan3(v.y, v.x);
}

// p moved onto the ray from centre through `through`, at its own distance from centre.
CVector2d OntoRay(CVector2d centre, CVector2d through, CVector2d p) {
    // With centre (0, 0), through (10, 0) and p (3, 4), the distance 5 is kept and the result is
    // (5, 0).
    return centre + Direction(AngleOf(through - centre)) * (p - centre).Length();
}

// Of the line through press at angle a, the half that p lies toward: a or a + pi.
double TowardPoint(double a, CVector2d press, CVector2d p) {
    const CVector2d back = (press - p).Normalized();
    // back runs from p to press, so a positive dot product means a points away from p. With a = 0,
    // press (0, 0) and p (-5, 0), back is (1, 0) and the answer is pi; a p exactly square to the
    // line keeps a.
    return Direction(a).Dot(back) > 0 ? a + std::numbers::pi : a;
}

// p turned about press onto the line at angle a, keeping its distance.
CVector2d TurnOnto(double a, CVector2d press, CVector2d p) {
    return press + Direction(TowardPoint(a, press, p)) * (press - p).Length();
}

} // namespace

CVector2d RulerLayerOffset(const CMangaEngine* page, bool selectPenActive) {
    const CMangaLayer* layer = page && !selectPenActive ? page->ActiveLayer() : nullptr;
    return layer ? CVector2d(layer->OfsX(), layer->OfsY()) : CVector2d();
}

CVector2d CBrushRulerSnap::SnapPoint(CVector2d press, CVector2d p, bool redrawn) {
    const CMangaAlign& a = *m_align;
    switch (a.Brush()) {
    case AlignBrushPara:
        return redrawn ? SnapPara(press, p) : p;
    case AlignBrushCross:
        return redrawn ? SnapXY(press, p) : p;
    case AlignBrushVanish:
        return OntoRay(CVector2d(a.vanishX, a.vanishY), press, p);
    case AlignBrushRadial:
        return OntoRay(CVector2d(a.centerX, a.centerY), press, p);
    case AlignBrushCircle: {
        const CVector2d centre(a.centerX, a.centerY);
        // Only the angle of p counts; its distance from the centre is replaced by the radius.
        return centre + Direction(AngleOf(p - centre)) * double(a.radius);
    }
    case AlignBrushCurve:
        return SnapCurve(p);
    case AlignBrush3D:
        return redrawn ? Snap3D(press, p) : p;
    default:
        return p;
    }
}

CVector2d CBrushRulerSnap::SnapPara(CVector2d press, CVector2d p) const {
    double a = m_align->angle;
    if (m_align->cross == 1) {
        a -= std::numbers::pi / 2;
        // Brings a negative angle back into the turn: pi/4 becomes -pi/4 and then 7pi/4.
        if (a < 0) a += 2 * std::numbers::pi;
    }
    return TurnOnto(a, press, p);
}

CVector2d CBrushRulerSnap::SnapXY(CVector2d press, CVector2d p) const {
    switch (m_align->axis) {
    case 0:
        return {p.x, press.y};
    case 1:
        return {press.x, p.y};
    default:
        return p;
    }
}

CScene3DBase* CBrushRulerSnap::TargetScene() const {
    if (m_align->target3DMark == -1 || !m_page) return nullptr;
    const CMangaVector* object = m_page->VectorAt(m_align->target3DLayer, m_align->target3DObject);
    return object ? object->m_scene.get() : nullptr;
}

CVector2d CBrushRulerSnap::Snap3D(CVector2d press, CVector2d p) {
    CScene3DBase* scene = TargetScene();
    if (!scene) return p;
    const auto& vanishing = scene->VanishingPoints();
    const int vanish = m_align->target3DVanish;
    // A valid vanishing point wins over a guide direction, so target3DVanish must be out of range
    // for the guide below to be used.
    if (vanish >= 0 && vanish < int(vanishing.size())) return OntoRay(vanishing[size_t(vanish)], press, p);
    auto& directions = scene->GuideDirections();
    const int dir = m_align->target3DDir;
    if (dir < 0 || dir >= int(directions.size())) return p;
    // A reference, so the turn by pi is written into the scene and the next point starts from the
    // turned angle. It turns again if p crosses to the other side of press.
    double& a = directions[size_t(dir)];
    a = TowardPoint(a, press, p);
    return press + Direction(a) * (press - p).Length();
}

template <class Snap> void CBrushRulerSnap::SnapStroke(CVector2d offset, CStroke& stroke, Snap snap) const {
    for (TStrokePoint& point : stroke.points) {
        // The rulers work in page pixels: with offset (10, 0), layer point (5, 5) is snapped as
        // (15, 5), and the offset is taken off the result again.
        const CVector2d snapped = snap(CVector2d(point.x, point.y) + offset) - offset;
        point.x = snapped.x;
        point.y = snapped.y;
    }
}

void CBrushRulerSnap::SnapPara(CVector2d press, CVector2d offset, CStroke& stroke) const {
    SnapStroke(offset, stroke, [&](CVector2d p) { return SnapPara(press, p); });
}

void CBrushRulerSnap::SnapXY(CVector2d press, CVector2d offset, CStroke& stroke) const {
    SnapStroke(offset, stroke, [&](CVector2d p) { return SnapXY(press, p); });
}

void CBrushRulerSnap::Snap3D(CVector2d press, CVector2d offset, CStroke& stroke) {
    SnapStroke(offset, stroke, [&](CVector2d p) { return Snap3D(press, p); });
}

CVector2d CBrushRulerSnap::ChooseTarget3D(const CStroke& stroke, CVector2d offset) {
    // Runs before the early returns, so a stroke without points, page or view does not keep the
    // target of an earlier one.
    m_align->InitTarget3D();
    if (stroke.points.empty()) return {};
    const TStrokePoint& first = stroke.points.front();
    const TStrokePoint& last = stroke.points.back();
    // The layer offset would cancel out in this difference; it matters only for end below, which
    // is compared with page positions.
    const CVector2d dir = CVector2d(last.x - first.x, last.y - first.y).Normalized();
    if (!m_page || !m_view) return dir;

    CVector2d centre;
    m_view->ClientToImage(m_view->ClientWidth() * 0.5, m_view->ClientHeight() * 0.5, &centre.x, &centre.y);
    const CMangaVector* chosen = nullptr;
    double best = kNoDistance;
    for (int i = 0; i < m_page->LayerCount(); ++i) {
        const CMangaLayer* layer = m_page->LayerAt(i);
        if (!layer->TypeVector() || !layer->prop.visible) continue;
        for (int j = 0; j < layer->vectors.count(); ++j) {
            const CMangaVector* object = layer->vectors[j];
            if (object->m_prop.m_type != Vector3D || !object->m_prop.m_visible) continue;
            const NRECT& box = object->m_box;
            const bool holds = box.x <= centre.x && centre.x < double(box.Right()) && box.y <= centre.y &&
                               centre.y < double(box.Bottom());
            const double distance =
                (CVector2d(box.x + box.width / 2, box.y + box.height / 2) - centre).Length();
            // After a hit best is 0, which no distance can undercut, so from then on only another
            // box holding the centre can replace the choice.
            if (holds || distance < best) {
                chosen = object;
                m_align->target3DLayer = i;
                m_align->target3DObject = j;
                best = holds ? 0.0 : distance;
            }
        }
    }
    if (!chosen || !chosen->m_scene) return dir;

    double closest = 0.0;
    const CVector2d end = CVector2d(last.x, last.y) + offset;
    const auto& vanishing = chosen->m_scene->VanishingPoints();
    for (size_t k = 0; k < vanishing.size(); ++k) {
        // The absolute value lets a stroke toward or away from the point count alike: dir (1, 0)
        // against (-0.8, 0.6) scores 0.8. A score of 0, at right angles, is never chosen.
        const double along = std::abs((end - vanishing[k]).Normalized().Dot(dir));
        if (along > closest) {
            m_align->target3DMark = 0;
            m_align->target3DVanish = int(k);
            closest = along;
        }
    }
    const auto& directions = chosen->m_scene->GuideDirections();
    for (size_t k = 0; k < directions.size(); ++k) {
        const double along = std::abs(Direction(directions[k]).Dot(dir));
        // closest carries over from the vanishing points, so a guide direction must beat the best
        // of them, and a tie keeps the vanishing point.
        if (along > closest) {
            m_align->target3DMark = 0;
            m_align->target3DDir = int(k);
            // Drops the vanishing point chosen above, which Snap3D would otherwise follow instead
            // of this direction.
            m_align->target3DVanish = -1;
            closest = along;
        }
    }
    return dir;
}

CVector2d CBrushRulerSnap::SnapCurve(CVector2d p) {
    CMangaAlign& a = *m_align;
    // Without a view n is 0, so the search finds nothing, p comes back unchanged and the stored
    // place becomes -1.
    const int n = m_view ? int(a.curveClient.size()) : 0;
    const int k = a.curveSnapIndex;
    const auto near = [&](int i) {
        // A place of -1 opens the whole curve to the search; otherwise only indices up to 8 away
        // qualify, which keeps a stroke from jumping to another stretch that passes close by.
        if (k == -1 || std::abs(i - k) < kCurveStepLimit) return true;
        // On a closed curve the index distance also wraps round the ends: with n = 100 and k = 2,
        // point 97 is 5 steps away.
        return a.curveClosed &&
               (std::abs(i - n - k) < kCurveStepLimit || std::abs(i + n - k) < kCurveStepLimit);
    };
    int found = -1;
    double foundSquared = kCurveFarSquared;
    CVector2d foundPoint;
    for (int i = 0; i < n; ++i) {
        if (!near(i)) continue;
        CVector2d q;
        m_view->ClientToImage(a.curveClient[size_t(i)].x, a.curveClient[size_t(i)].y, &q.x, &q.y);
        const double squared = (q - p).LengthSquared();
        if (squared < foundSquared) {
            found = i;
            foundSquared = squared;
            foundPoint = q;
        }
    }
    // Stored even when nothing was found, so the next point searches the whole curve again.
    a.curveSnapIndex = found;
    return found == -1 ? p : foundPoint;
}

int CBrushRulerSnap::NearestSnapCurveSubdiv(double* distance) const {
    if (m_align->setting || m_align->Brush() != AlignBrushCurve || !m_view) return -1;
    *distance = kCurveNearDistance;
    CVector2d pointer;
    // Comparing in client pixels keeps the reach the same on screen at whatever zoom the view has.
    m_view->ImageToClient(m_align->pointerX, m_align->pointerY, &pointer.x, &pointer.y);
    int nearest = -1;
    for (size_t i = 0; i < m_align->curveClient.size(); ++i) {
        const double d = (m_align->curveClient[i] - pointer).Length();
        if (d < *distance) {
            *distance = d;
            nearest = int(i);
        }
    }
    return nearest;
}

} // namespace kiln

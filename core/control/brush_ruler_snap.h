#pragma once
// The brush rulers' bending of stroke points. The stroke pipeline snaps every new point of a
// stroke by the active ruler, redraws a stroke snapped whole once its direction is known, and
// picks the 3D object and guide a 3D-ruler stroke follows; the tool state machine asks for the
// curve point nearest to a press. Everything works on the ruler state, page and view given at
// construction (none owned) and on the press position the tool state machine recorded. Point
// forms take and give page pixels; stroke points are layer pixels, moved into page pixels by
// the offset the caller gives (RulerLayerOffset).
#include "core/geometry/vector2.h"

namespace kiln {

class CMangaAlign;
class CMangaEngine;
class CMangaViewBase;
class CScene3DBase;
class CStroke;

// The offset from layer pixels to page pixels of a stroke: the active layer's offset, none while
// the selection pen paints into the page-sized selection mask or without an active layer.
CVector2d RulerLayerOffset(const CMangaEngine* page, bool selectPenActive);

class CBrushRulerSnap {
public:
    // The reach of the curve ruler: a press farther from the curve than this many client pixels
    // draws nothing on it.
    static constexpr double kCurveNearDistance = 100.0;
    // A stroke moves along the curve's polyline by fewer points than this per input point.
    static constexpr int kCurveStepLimit = 9;

    // The page and the view may be null: without a page there is no 3D target, without a view
    // neither a curve to snap to nor a window centre to pick a 3D object by.
    CBrushRulerSnap(CMangaAlign* align, const CMangaEngine* page, const CMangaViewBase* view)
        : m_align(align), m_page(page), m_view(view) {}

    // The active ruler's snap of one new stroke point p; press is where the button went down.
    // The parallel, horizontal and vertical and 3D rulers bend a point only once the stroke
    // has been snap-redrawn. On the curve ruler the stroke's place on the curve follows it.
    CVector2d SnapPoint(CVector2d press, CVector2d p, bool redrawn);

    // Parallel ruler: p turned about press onto the ruler's line through it (its perpendicular
    // while cross is 1), keeping its distance from press.
    CVector2d SnapPara(CVector2d press, CVector2d p) const;
    // Horizontal and vertical ruler: p keeps press's y with axis 0, press's x with axis 1.
    CVector2d SnapXY(CVector2d press, CVector2d p) const;
    // 3D ruler: p onto the ray from the target's vanishing point through press, keeping its
    // distance from that point, or turned about press onto the target's guide direction. A
    // guide direction that points from p back to press is turned by pi, and kept so in the
    // scene for the rest of the stroke. Without a target p stays.
    CVector2d Snap3D(CVector2d press, CVector2d p);

    // The same over every point of a stroke; pressures and the other sample values stay.
    void SnapPara(CVector2d press, CVector2d offset, CStroke& stroke) const;
    void SnapXY(CVector2d press, CVector2d offset, CStroke& stroke) const;
    void Snap3D(CVector2d press, CVector2d offset, CStroke& stroke);

    // Picks the 3D target of a stroke: of the visible 3D objects of visible vector layers, the
    // last one whose box holds the page point at the window centre, else the one whose box
    // centre lies nearest to it; then, of that scene's vanishing points and guide directions,
    // the one most in line with the stroke (ties keep the first). Without a visible 3D object
    // there is no target. Answers the stroke's direction from its first to its last point, a
    // unit vector unless the two coincide.
    CVector2d ChooseTarget3D(const CStroke& stroke, CVector2d offset);

    // The index of the point of the curve's client polyline nearest to the ruler's pointer
    // within 100 client pixels, with its distance in *distance (100 when none is that near);
    // -1, distance untouched, while the ruler is being set up or when it is not the curve.
    int NearestSnapCurveSubdiv(double* distance) const;

private:
    // Curve ruler: p onto the nearest polyline point within reach of the last one.
    CVector2d SnapCurve(CVector2d p);
    // The scene of the current 3D target; null without one.
    CScene3DBase* TargetScene() const;
    template <class Snap> void SnapStroke(CVector2d offset, CStroke& stroke, Snap snap) const;

    CMangaAlign* m_align;
    const CMangaEngine* m_page;
    const CMangaViewBase* m_view;
};

} // namespace kiln

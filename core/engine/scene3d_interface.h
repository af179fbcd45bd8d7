#pragma once
// The 3D scene a 3D vector object holds: its list of 3D objects with the camera that looks at
// them. The engine keeps one per 3D object and only copies, draws and queries it through this
// interface; the 3D library, which knows the objects and the renderer, installs the factory
// that makes scenes. Without a factory a 3D object has no scene: it is a box that copies,
// moves and undoes as data, and nothing draws it.
#include "core/base/nrect.h"
#include "core/geometry/vector2.h"

#include <memory>
#include <vector>

namespace kiln {

class CImage32;

// One axis line of the last render, in page pixels.
struct TScene3DSegment {
    CVector2<double> from;
    CVector2<double> to;
};

class CScene3DBase {
public:
    virtual ~CScene3DBase() = default;

    // An independent copy: every 3D object, the camera and the culling and shadow switches.
    // Null when memory runs out.
    virtual std::unique_ptr<CScene3DBase> Clone() const = 0;

    // Draws the scene as line art into lines (prefilled opaque white) and its shadows into
    // shadow (prefilled opaque red 0xFFFF0000, meaning empty). rect is the position and size
    // of the object's box relative to the images, negative x or y when the box is cut at the
    // left or top. Only the calling thread draws scenes.
    virtual void Rasterize(CImage32* lines, CImage32* shadow, const NRECT& rect) = 0;

    // The two switches set before each draw: draw the editing handles, and the 3D ruler is
    // active (the other objects are drawn faded).
    virtual void SetShowAnchors(bool on) = 0;
    virtual void SetRulerActive(bool on) = 0;

    // What the last render left for the 3D ruler, in page pixels: the axis segments, the
    // vanishing points and the guide directions in radians. The stroke pipeline may turn a
    // direction by pi in place.
    virtual const std::vector<TScene3DSegment>& Segments() const = 0;
    virtual const std::vector<CVector2<double>>& VanishingPoints() const = 0;
    virtual std::vector<double>& GuideDirections() = 0;

    // The index of the 3D object under (x, y) when the scene is projected into rect (both in
    // the same pixels), -1 when none.
    virtual int ObjectIndex(const NRECT& rect, int x, int y) = 0;
};

using TScene3DFactory = std::unique_ptr<CScene3DBase> (*)();

// Installed once at start-up, before any 3D object exists; null removes it.
void SetScene3DFactory(TScene3DFactory factory);
// A new empty scene (default camera, no objects) from the installed factory; null when none
// is installed or memory runs out.
std::unique_ptr<CScene3DBase> NewScene3D();

} // namespace kiln

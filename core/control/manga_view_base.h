#pragma once
// The document controller's one seam onto the canvas view. The controller library links before
// the view, so the rulers, the input dispatcher, the stroke pipeline and the tools reach a
// document's view only through this interface, which the view implements. It grows with what
// the controller needs of the view; it names no view type.
//
// The operations the view had before the dispatcher needed them are pure. The ones below them
// carry inert bodies (no repaint, zoom 1, no rotation, no floating pixels) only until the view
// overrides every one of them; a view that draws must override them all.
#include "core/base/nrect.h"

namespace kiln {

class CMangaEngine;
class CViewWindow;
struct CUpdateViewState;

class CMangaViewBase {
public:
    virtual ~CMangaViewBase() = default;

    // The page the view shows (not owned); null before one is bound.
    virtual CMangaEngine* Page() const = 0;
    // Client pixels (the document window's client area) to page pixels and back, at the view's
    // zoom, offset, rotation and mirror.
    virtual void ClientToImage(double cx, double cy, double* ix, double* iy) const = 0;
    virtual void ImageToClient(double ix, double iy, double* cx, double* cy) const = 0;
    // The size of the client area in pixels.
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    // The pointer is over the canvas.
    virtual bool CursorInside() const = 0;

    // Page changes (page pixels): the whole page or a rectangle is dirty in the merged image,
    // the scroll cache and, on the tile-cache path, the tile cache; after a stroke, whose
    // drawing already dirtied the tile cache, only in the first two.
    virtual void AddDirty() = 0;
    virtual void AddDirty(int x, int y, int w, int h) = 0;
    virtual void AddDirtyAfterStroke(int x, int y, int w, int h) = 0;
    // The margin bitmap is rendered afresh by the next repaint.
    virtual void ResetMargin() = 0;
    // The scroll bars' positions follow the view offset.
    virtual void CorrectScrollBar() = 0;

    // Geometry: zoom (never below 1/64), rotation in radians, mirror.
    virtual double Zoom() const { return 1.0; }
    // Clamped by the view to its first and last zoom steps.
    virtual void SetZoom(double) {}
    virtual double Rot() const { return 0.0; }
    // Mirrored horizontally.
    virtual bool UseMirror() const { return false; }
    // Rotated or mirrored.
    virtual bool UseRM() const { return false; }
    // The view offset moves to whole pixels.
    virtual void AlignView() {}

    // Repaints. The whole window with the standard state, or with the given one; the client
    // part that shows the page rectangle (x, y, w, h), returning after it is on the window;
    // the whole page marked dirty and repainted.
    virtual void UpdateView(CViewWindow*) {}
    virtual void UpdateView(CViewWindow*, CUpdateViewState&) {}
    virtual void UpdateViewPart(CViewWindow*, int, int, int, int, CUpdateViewState&) {}
    virtual void UpdateViewDirty(CViewWindow*) {}
    // The view tile cache's cells over the page rectangle are dirty at the cache scale.
    virtual void DirtCache(const NRECT&, double) {}

    // Navigation: one zoom step keeping the page point under client (cx, cy), or about the
    // window centre; an exact zoom about the centre; the page point (ix, iy) at the window
    // centre, or kept under client (cx, cy) without anti-aliased vectors (a drag zoom); the
    // rotation set, wrapped into [0, 2 pi). Each repaints.
    virtual void OnZoomIn(CViewWindow*, int, int) {}
    virtual void OnZoomOut(CViewWindow*, int, int) {}
    virtual void OnZoomIn(CViewWindow*) {}
    virtual void OnZoomOut(CViewWindow*) {}
    virtual void OnZoom(CViewWindow*, double) {}
    virtual void OnCenter(CViewWindow*, double, double) {}
    virtual void OnMoveNA(CViewWindow*, double, double, int, int) {}
    virtual void OnSetRot(CViewWindow*, double, bool) {}

    // The vector object the view highlights (layer and object index, -1 none).
    virtual void SetHighlightObject(int, int) {}

    // Floating pixels: a free transform is in progress, and its image's offsets; the offsets of
    // a partial move (axisLock keeps only the longer axis); the partial move put back.
    virtual bool TransformMode() const { return false; }
    virtual double TransformOfsX_Align() const { return 0.0; }
    virtual double TransformOfsY_Align() const { return 0.0; }
    virtual double MovePartOfsX(bool) const { return 0.0; }
    virtual double MovePartOfsY(bool) const { return 0.0; }
    virtual void CancelMovePart() {}

    // With Shift held, (x, y) moves onto the horizontal or vertical through (ax, ay), in window
    // axes when the view is rotated.
    virtual void ShiftSnap(int, int, int&, int&) const {}

protected:
    CMangaViewBase() = default;
    CMangaViewBase(const CMangaViewBase&) = default;
    CMangaViewBase& operator=(const CMangaViewBase&) = default;
};

} // namespace kiln

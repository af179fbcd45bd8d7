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

class CImage32;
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

    // Binds the view to a page (not owned); nothing else changes.
    virtual void Initialize(CMangaEngine*) {}
    // The client area has a new size: bitmaps, caches and scroll bars follow; no repaint.
    virtual void OnResize(int, int) {}

    // Geometry: zoom (never below 1/64), rotation in radians, mirror.
    virtual double Zoom() const { return 1.0; }
    // Clamped by the view to its first and last zoom steps.
    virtual void SetZoom(double) {}
    // The offset of the page centre from the client centre, in window pixels, and its setter.
    virtual double OfsX() const { return 0.0; }
    virtual double OfsY() const { return 0.0; }
    virtual void SetView(double, double) {}
    // The offset that keeps page point (ix, iy) under client point (cx, cy); the offset that
    // puts the page centre at the client centre. Neither repaints.
    virtual void SetViewAt(double, double, int, int) {}
    virtual void SetViewCenter() {}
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
    // The display image (a copy of the last presented window bitmap, on which pointer overlays
    // are drawn) is brought up to date; null before the view has one.
    virtual void UpdateViewCache() {}
    virtual CImage32* DisplayImage() { return nullptr; }
    // The window shows the back buffer again, or the given image whole at its top-left.
    virtual void DisplayView(CViewWindow*) {}
    virtual void PushDisplay(CViewWindow*, const CImage32&) {}
    // The whole page drawn into out at a size that fits width x height, and the zoom used.
    virtual void GetViewCache(CImage32&, int, int, double*) {}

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
    // The base point of a script brush that uses one is drawn with the rulers.
    virtual void SetBrushPointShown(bool) {}
    // Client point (x, y) lies on an overlay the view shows over the canvas.
    virtual bool OverlayAt(double, double) const { return false; }

    // Floating pixels: a free transform is in progress, and its image's offsets; the offsets of
    // a partial move (axisLock keeps only the longer axis); the partial move put back.
    virtual bool TransformMode() const { return false; }
    // The free transform turns and scales a box, or moves the points of a mesh (shown or not).
    virtual bool TypeRotZoom() const { return false; }
    virtual bool TypeMesh() const { return false; }
    virtual bool MeshShown() const { return false; }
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

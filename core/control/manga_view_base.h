#pragma once
// The document controller's one seam onto the canvas view. The controller library links before
// the view, so the rulers, the input dispatcher, the stroke pipeline and the tools reach a
// document's view only through this interface, which the view implements. It grows with what
// the controller needs of the view; it names no view type.
#include "core/base/nrect.h"

namespace kiln {

class CImage32;
class CMangaEngine;
struct TFloatingTransform;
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
    virtual void Initialize(CMangaEngine*) = 0;
    // The client area has a new size: bitmaps, caches and scroll bars follow; no repaint.
    virtual void OnResize(int, int) = 0;

    // Geometry: zoom (never below 1/64), rotation in radians, mirror.
    virtual double Zoom() const = 0;
    // Clamped by the view to its first and last zoom steps.
    virtual void SetZoom(double) = 0;
    // The offset of the page centre from the client centre, in window pixels, and its setter.
    virtual double OfsX() const = 0;
    virtual double OfsY() const = 0;
    virtual void SetView(double, double) = 0;
    // The offset that keeps page point (ix, iy) under client point (cx, cy); the offset that
    // puts the page centre at the client centre. Neither repaints.
    virtual void SetViewAt(double, double, int, int) = 0;
    virtual void SetViewCenter() = 0;
    virtual double Rot() const = 0;
    // Mirrored horizontally.
    virtual bool UseMirror() const = 0;
    // Rotated or mirrored.
    virtual bool UseRM() const = 0;
    // The view offset moves to whole pixels.
    virtual void AlignView() = 0;

    // Repaints. The whole window with the standard state, or with the given one; the client
    // part that shows the page rectangle (x, y, w, h), returning after it is on the window;
    // the whole page marked dirty and repainted.
    virtual void UpdateView(CViewWindow*) = 0;
    virtual void UpdateView(CViewWindow*, CUpdateViewState&) = 0;
    virtual void UpdateViewPart(CViewWindow*, int, int, int, int, CUpdateViewState&) = 0;
    virtual void UpdateViewDirty(CViewWindow*) = 0;
    // The view tile cache's cells over the page rectangle are dirty at the cache scale.
    virtual void DirtCache(const NRECT&, double) = 0;
    // The display image (a copy of the last presented window bitmap, on which pointer overlays
    // are drawn) is brought up to date; null before the view has one.
    virtual void UpdateViewCache() = 0;
    virtual CImage32* DisplayImage() = 0;
    // The window shows the back buffer again, or the given image whole at its top-left.
    virtual void DisplayView(CViewWindow*) = 0;
    virtual void PushDisplay(CViewWindow*, const CImage32&) = 0;
    // The whole page drawn into out at a size that fits width x height, and the zoom used.
    virtual void GetViewCache(CImage32&, int, int, double*) = 0;

    // Navigation: one zoom step keeping the page point under client (cx, cy), or about the
    // window centre; an exact zoom about the centre; the page point (ix, iy) at the window
    // centre, or kept under client (cx, cy) without anti-aliased vectors (a drag zoom); the
    // rotation set, wrapped into [0, 2 pi). Each repaints.
    virtual void OnZoomIn(CViewWindow*, int, int) = 0;
    virtual void OnZoomOut(CViewWindow*, int, int) = 0;
    virtual void OnZoomIn(CViewWindow*) = 0;
    virtual void OnZoomOut(CViewWindow*) = 0;
    virtual void OnZoom(CViewWindow*, double) = 0;
    virtual void OnCenter(CViewWindow*, double, double) = 0;
    virtual void OnMoveNA(CViewWindow*, double, double, int, int) = 0;
    virtual void OnSetRot(CViewWindow*, double, bool) = 0;

    // The vector object the view highlights (layer and object index, -1 none).
    virtual void SetHighlightObject(int, int) = 0;
    // The base point of a script brush that uses one is drawn with the rulers.
    virtual void SetBrushPointShown(bool) = 0;
    // Client point (x, y) lies on an overlay the view shows over the canvas.
    virtual bool OverlayAt(double, double) const = 0;

    // Floating pixels: a free transform is in progress, and its image's offsets; the offsets of
    // a partial move (axisLock keeps only the longer axis); the partial move put back.
    virtual bool TransformMode() const = 0;
    // The free transform turns and scales a box, or moves the points of a mesh (shown or not).
    virtual bool TypeRotZoom() const = 0;
    virtual bool TypeMesh() const = 0;
    virtual bool MeshShown() const = 0;
    virtual double TransformOfsX_Align() const = 0;
    virtual double TransformOfsY_Align() const = 0;
    virtual double MovePartOfsX(bool) const = 0;
    virtual double MovePartOfsY(bool) const = 0;
    virtual void CancelMovePart() = 0;

    // With Shift held, (x, y) moves onto the horizontal or vertical through (ax, ay), in window
    // axes when the view is rotated.
    virtual void ShiftSnap(int, int, int&, int&) const = 0;

    // The tool state machine's drags. A view without the lighter repaints repaints whole.
    // A layer, part or object move repaints at half size; a transform drag shows the floating
    // pixels over the cached page; the curve ruler redraws over the cached canvas; the edge
    // rulers follow the pointer.
    virtual void UpdateViewFast(CViewWindow* window) { UpdateView(window); }
    virtual void UpdateViewTransforming(CViewWindow* window) { UpdateView(window); }
    virtual void UpdateViewBeforeCurveOp(CViewWindow* window) { UpdateView(window); }
    virtual void UpdateViewSnapCurve(CViewWindow* window) { UpdateView(window); }
    virtual void UpdateViewRuler(CViewWindow*) {}
    // The floating transform's parameters: a copy out (false, nothing written, without a
    // transform) and the changed copy back.
    virtual bool GetFloatingTransform(TFloatingTransform&) const { return false; }
    virtual void SetFloatingTransform(const TFloatingTransform&) {}
    // A partial move: the selected pixels of the active layer lifted (cut, or copied), and
    // the offset they are dragged by.
    virtual void BeginMovePart(bool, bool) {}
    virtual void AddMovePartOfs(double, double) {}
    // The material buttons shown over the active material (client pixels), empty when none.
    virtual NRECT MaterialButtons() const { return NRECT(); }
    // The pointer's client position, which the edge rulers and the brush outline follow.
    virtual void OnPointerMove(int, int) {}
    // The brush outline for a brush of d window pixels (hidden outside the sizes it can show),
    // and the outline drawn at the pointer over the back buffer (partial: only where it moved;
    // second: the stamp's source, (bx, by) page pixels away, gets a fainter one).
    virtual void UpdateBrushCursor(int) {}
    virtual void DisplayBrushSize(CViewWindow*, bool, bool, int, int) {}

protected:
    CMangaViewBase() = default;
    CMangaViewBase(const CMangaViewBase&) = default;
    CMangaViewBase& operator=(const CMangaViewBase&) = default;
};

} // namespace kiln

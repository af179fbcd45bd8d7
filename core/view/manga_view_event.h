#pragma once
// The navigation part of a canvas view: the view-level commands of the wheel, the keys, the
// navigator and the view menu. Zoom steps about the window centre or the pointer, an exact
// zoom, fit to window, centring, keeping a page point under the pointer, rotation, mirror and
// their reset; each changes the view's geometry and repaints. It also keeps the pointer
// position that the brush outline and the rulers' marks follow, resizes the view with its
// window and draws the marching ants of the active selection for the ants timer.
namespace kiln {

class CMangaView;
class CViewWindow;

class CMangaViewEvent {
public:
    // Outlines of this many segments or more are drawn on a fresh copy of the back buffer.
    static constexpr int kAntsCopySegments = 20000;

    explicit CMangaViewEvent(CMangaView* view) : m_view(view) {}

    // The pointer's last position in client pixels.
    void OnMouseMove(int x, int y) {
        m_pointerX = x;
        m_pointerY = y;
    }
    int PointerX() const { return m_pointerX; }
    int PointerY() const { return m_pointerY; }
    // The view's bitmaps, then its scroll bars, for a client area of w x h; the caller repaints.
    // False when a bitmap cannot be had (the scroll bars still follow).
    bool OnResize(int w, int h);

    // Each of these repaints the whole window.
    // Page point (ix, iy) to the window centre.
    void OnCenter(CViewWindow* window, double ix, double iy);
    // Page point (ix, iy) under client point (cx, cy); OnMoveNA repaints as a drag zoom does
    // (no vector-cache refresh, no anti-aliasing).
    void OnMove(CViewWindow* window, double ix, double iy, int cx, int cy);
    void OnMoveNA(CViewWindow* window, double ix, double iy, int cx, int cy);
    // One zoom step about the window centre (the page point there, kept on the page).
    void OnZoomIn(CViewWindow* window);
    void OnZoomOut(CViewWindow* window);
    // One zoom step keeping the page point under client point (cx, cy) (outside the page, its
    // nearest edge point) there; about the centre when the settings say so.
    void OnZoomIn(CViewWindow* window, int cx, int cy);
    void OnZoomOut(CViewWindow* window, int cx, int cy);
    // Zoom z (clamped to the steps' range) about the window centre.
    void OnZoom(CViewWindow* window, double z);
    // Fits the page (its turned box when the view is turned) into the client area beside the
    // rulers at 99 %, centred; nothing when that area is below 10 pixels. No repaint.
    void OnZoomAdjust();
    // Sets the rotation, wrapped into [0, 2 pi); a turn from one angle to another is shown with
    // the interactive rotation repaint unless noRotPreview.
    void OnSetRot(CViewWindow* window, double r, bool noRotPreview);
    // Turns by dr, wrapped into [0, 2 pi).
    void OnAddRot(CViewWindow* window, double dr);
    // No rotation and no horizontal mirror (the vertical mirror stays).
    void OnClearRotMirror(CViewWindow* window);
    // Flips the horizontal mirror.
    void OnReverse(CViewWindow* window);

    // One phase of the active selection's marching ants, mask pixel (0, 0) at page point
    // (ax, ay) (the selection's pending move), drawn into the cache bitmap and shown; never on
    // the window itself. False when there is nothing to draw: no selection or outline, ants
    // turned off, a transform in progress or the selection pen active. The ants show only in
    // the ants display modes, or while the selection is dragged (force). While the layer panel
    // previews a layer over the canvas (toCopy) a long outline goes on a copy of the cache
    // bitmap, which holds the preview.
    bool OnAnts(CViewWindow* window, int phase, int ax, int ay, bool force, bool toCopy);
    // The last phase was drawn on a fresh copy of the back buffer (a long outline).
    bool AntsCopied() const { return m_antsCopied; }

private:
    // The page point under the window centre, or under client (cx, cy), kept on the page.
    void ClampedCenter(double* ix, double* iy) const;
    void ClampedPoint(int cx, int cy, double* ix, double* iy) const;
    // Sets the rotation and repaints, turning from previous.
    void Turn(CViewWindow* window, double previous, double r, bool preview);

    CMangaView* m_view;
    int m_pointerX = 0;
    int m_pointerY = 0;
    bool m_antsCopied = false;
};

} // namespace kiln

#pragma once
// The navigator panel's content: the active page's overview fitted and centred in the panel, with
// the part the document window shows framed in red (turned with the canvas), dragged to pan the
// document view and, with the right or middle button or Ctrl+Space, to zoom it.
//
// The overview pictures are the page's: the render picture, into which the layer stack is
// composited at a power-of-two scale, and the display preview it is scaled into. The view
// composites again only for a new change stamp, render scale or document, or when forced; any
// other resize only rescales. The panel owns the view and forwards resizes, paints and pointer
// events in its client coordinates; the document's controller pans and zooms. User-interface
// thread only.
#include "core/base/view_window.h"
#include "core/control/button_type.h"
#include "core/image/image32.h"

#include <cstdint>

namespace kiln {

class CMangaEvent;
class CMangaView;
class CMangaViewBase;

class CMangaNaviView {
public:
    // Previews of up to this many pixels are smoothed; larger ones stretched plainly unless
    // high quality is asked.
    static constexpr int64_t kSmoothPixels = 102400;

    // The height of the panel's tool strip above the picture.
    void Initialize(int top) { m_top = top; }
    void SetBGColor(TBpp32 colour) { m_background = colour; }

    // The overview's top-left on the surface; (0, 0) without a view.
    void NaviImgPos(const CMangaViewBase* view, int* x, int* y) const;
    // The page point under a surface point; (0, 0) without a view.
    void ClientToImage(const CMangaViewBase* view, double x, double y, double* px, double* py) const;
    // The surface point of a page point divided by the canvas zoom; (0, 0) without a view.
    void ImageToClient(const CMangaViewBase* view, double a, double b, int* x, int* y) const;

    // Sizes the surface to the panel below its strip, fits the page's preview into it,
    // composites the overview again when needed and scales it into the preview; the page's
    // merged-image dirty rectangle is cleared, as the overview now shows everything.
    void OnResize(CMangaView* view, int w, int h, bool highQuality, uint64_t stamp, bool force);
    // The page's changes taken up without a relayout: the overview composited again at the
    // render scale and scaled into the preview, the dirty rectangle cleared.
    void Rerender(CMangaView* view, bool highQuality);
    // The render picture scaled onto the whole preview: smoothed for small previews or high
    // quality, else the plain stretch.
    static void Draw(CImage32* preview, const CImage32* render, bool highQuality);
    // Draws the overview and the view frame and shows them below the strip; nothing new while
    // the page is busy with a whole-page operation.
    void UpdateView(CViewWindow* window, const CMangaViewBase* view);

    // Pointer events in the panel's client coordinates; a press pans (or zooms) at once.
    void OnMouseDown(CViewWindow* panel, CViewWindow* canvas, CMangaEvent* event, int x, int y,
                     TButtonType button);
    void OnMouseMove(CViewWindow* panel, CViewWindow* canvas, CMangaEvent* event, int x, int y,
                     TButtonType button);
    void OnMouseUp(CViewWindow* panel, CViewWindow* canvas, CMangaEvent* event, int x, int y,
                   TButtonType button);

    const CImage32& Surface() const { return m_surface; }
    bool Dragging() const { return m_dragging; }
    // How many times the overview was composited, for the tests and benchmarks.
    int Renders() const { return m_renders; }

private:
    void DrawViewFrame(const CMangaViewBase& view);

    int m_top = 0;
    CImage32 m_surface;
    int m_anchorX = 0, m_anchorY = 0;
    int m_lastZoomX = 0, m_lastZoomY = 0;
    bool m_dragging = false;
    TBpp32 m_background = Bpp32(0xFF808080);
    const CMangaView* m_lastView = nullptr;
    double m_lastScale = 0.9;
    uint64_t m_lastStamp = 0;
    int m_renders = 0;
};

} // namespace kiln

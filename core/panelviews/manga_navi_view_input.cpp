// Pointer input of the navigator: a left drag centres the document view on the page point under
// the pointer; a right or middle drag, or a left one with Ctrl+Space, zooms it by one percent a
// pixel about the page point that was at the canvas centre when the press began.
#include "core/base/key_state.h"
#include "core/base/numeric.h"
#include "core/control/manga_event.h"
#include "core/control/manga_system.h"
#include "core/control/manga_view_base.h"
#include "core/panelviews/manga_navi_view.h"

namespace kiln {

void CMangaNaviView::OnMouseDown(CViewWindow* panel, CViewWindow* canvas, CMangaEvent* event, int x, int y,
                                 TButtonType button) {
    m_dragging = true;
    if (!event || !event->View()) return;
    const CMangaViewBase& view = *event->View();
    double cx = 0, cy = 0;
    view.ClientToImage(view.ClientWidth() * 0.5, view.ClientHeight() * 0.5, &cx, &cy);
    m_anchorX = TruncToInt(cx), m_anchorY = TruncToInt(cy);
    m_lastZoomX = x, m_lastZoomY = y;
    OnMouseMove(panel, canvas, event, x, y, button);
}

void CMangaNaviView::OnMouseMove(CViewWindow* panel, CViewWindow* canvas, CMangaEvent* event, int x, int y,
                                 TButtonType button) {
    if (!event || !event->View() || !m_dragging) return;
    CMangaViewBase& view = *event->View();
    const bool zoomKeys = IsKeydown(MK_Ctrl) && IsKeydown(kSpaceKey);
    if (button == ButtonLeft && !zoomKeys) {
        double px = 0, py = 0;
        ClientToImage(&view, x, y - m_top, &px, &py);
        event->OnNaviMouseMove(canvas, TruncToInt(px), TruncToInt(py));
        view.CorrectScrollBar();
        UpdateView(panel, &view);
        return;
    }
    const bool horizontal = event->System() && event->System()->dragZoomDir == 1;
    const int d = horizontal ? m_lastZoomX - x : m_lastZoomY - y;
    event->OnNaviZoom(canvas, m_anchorX, m_anchorY, d);
    view.CorrectScrollBar();
    UpdateView(panel, &view);
    m_lastZoomX = x, m_lastZoomY = y;
}

void CMangaNaviView::OnMouseUp(CViewWindow*, CViewWindow* canvas, CMangaEvent* event, int, int, TButtonType) {
    m_dragging = false;
    if (event && event->View()) event->OnNaviMouseUp(canvas);
}

} // namespace kiln

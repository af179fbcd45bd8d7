/*
 * Turns navigation commands into changes of the view's zoom, rotation, mirror and position, and
 * draws the selection's marching ants. A zoom step first reads the page point to hold, then
 * changes the zoom, then puts that point back at the centre or under the pointer, and finally
 * repaints. Rotation commands meet in Turn, which picks the kind of repaint. The geometry lives in
 * the CMangaView behind m_view, so the order of calls on it matters. Fitting and resizing leave
 * the repaint to the caller, and the ants go through the view's cache bitmap or a copy of it.
 */
#include "core/view/manga_view_event.h"

#include "core/base/rect_fit.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_select.h"
#include "core/view/angle_wrap.h"
#include "core/view/manga_view.h"
#include "core/view/present_bitmap.h"
#include "core/view/update_view_presets.h"
#include "core/view/view_ants.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

// Fit to window leaves this much of the area free.
constexpr double kFitMargin = 0.99;
// Below this many pixels beside the rulers there is nothing to fit into.
constexpr int kFitMinimum = 10;

} // namespace

bool CMangaViewEvent::OnResize(int w, int h) {
    const bool resized = m_view->ResizeView(w, h);
    m_view->ResizeScrollBar();
    return resized;
}

// Both ends are inclusive: on a page 2000 wide, x = 2300 becomes 2000 and x = -40 becomes 0. When
// the pointer is beside the page, a zoom therefore brings the nearest edge point under it.
void CMangaViewEvent::ClampedPoint(int cx, int cy, double* ix, double* iy) const {
    m_view->ClientToImage(cx, cy, ix, iy);
    *ix = std::clamp(*ix, 0.0, double(m_view->PageWidth()));
    *iy = std::clamp(*iy, 0.0, double(m_view->PageHeight()));
}

void CMangaViewEvent::ClampedCenter(double* ix, double* iy) const {
    m_view->GetViewCenter(ix, iy);
    *ix = std::clamp(*ix, 0.0, double(m_view->PageWidth()));
    *iy = std::clamp(*iy, 0.0, double(m_view->PageHeight()));
}

void CMangaViewEvent::OnCenter(CViewWindow* window, double ix, double iy) {
    m_view->SetViewCenter(ix, iy);
    m_view->UpdateView(window);
}

void CMangaViewEvent::OnMove(CViewWindow* window, double ix, double iy, int cx, int cy) {
    m_view->SetViewAt(ix, iy, cx, cy);
    m_view->UpdateView(window);
}

void CMangaViewEvent::OnMoveNA(CViewWindow* window, double ix, double iy, int cx, int cy) {
    m_view->SetViewAt(ix, iy, cx, cy);
    // The position is set as in OnMove; only the state handed to the repaint differs.
    CUpdateViewState state = DragZoomState();
    m_view->UpdateView(window, state);
}

void CMangaViewEvent::OnZoomIn(CViewWindow* window) {
    double ix = 0, iy = 0;
    // Read before the zoom changes, since the point at the centre depends on the current geometry;
    // SetViewCenter then places it under the new zoom.
    ClampedCenter(&ix, &iy);
    m_view->Info().ZoomIn();
    m_view->SetViewCenter(ix, iy);
    m_view->UpdateView(window);
}

void CMangaViewEvent::OnZoomOut(CViewWindow* window) {
    double ix = 0, iy = 0;
    ClampedCenter(&ix, &iy);
    m_view->Info().ZoomOut();
    m_view->SetViewCenter(ix, iy);
    m_view->UpdateView(window);
}

void CMangaViewEvent::OnZoomIn(CViewWindow* window, int cx, int cy) {
    // With zoomCenter set, the pointer position is dropped and the overload without a point does
    // the whole step, its repaint included.
    if (m_view->System().zoomCenter) return OnZoomIn(window);
    double ix = 0, iy = 0;
    ClampedPoint(cx, cy, &ix, &iy);
    m_view->Info().ZoomIn();
    m_view->SetViewAt(ix, iy, cx, cy);
    m_view->UpdateView(window);
}

void CMangaViewEvent::OnZoomOut(CViewWindow* window, int cx, int cy) {
    if (m_view->System().zoomCenter) return OnZoomOut(window);
    double ix = 0, iy = 0;
    ClampedPoint(cx, cy, &ix, &iy);
    m_view->Info().ZoomOut();
    m_view->SetViewAt(ix, iy, cx, cy);
    m_view->UpdateView(window);
}

void CMangaViewEvent::OnZoom(CViewWindow* window, double z) {
    double ix = 0, iy = 0;
    ClampedCenter(&ix, &iy);
    m_view->Info().SetZoom(z);
    m_view->SetViewCenter(ix, iy);
    m_view->UpdateView(window);
}

void CMangaViewEvent::OnZoomAdjust() {
    const bool rulers = m_view->System().rulerShow;
    const int band = rulers ? CMangaViewAux::kRulerBand : 0;
    const int w = m_view->ClientWidth() - band, h = m_view->ClientHeight() - band;
    // Too small an area leaves zoom, rotation and position as they were.
    if (w < kFitMinimum || h < kFitMinimum) return;
    double pw = m_view->PageWidth(), ph = m_view->PageHeight();
    const double r = m_view->Info().Rot();
    // A turned page needs the box around its rotated corners, which is larger than the page; one
    // pixel more each way makes the fit slightly smaller.
    if (r != 0) {
        MinRotRect(NRECT(0, 0, int(pw), int(ph)), r, &pw, &ph);
        pw += 1.0;
        ph += 1.0;
    }
    // The tighter side decides: a 1000 x 800 area and a 2000 x 1000 page give min(0.8, 0.5) * 0.99
    // = 0.495.
    m_view->Info().SetZoom(std::min(h / ph, w / pw) * kFitMargin);
    m_view->DisposeScrollCache();
    // Centring comes after the zoom it depends on and before the shift by half the ruler band,
    // which is relative to the centred position.
    m_view->SetViewCenter();
    // Centred in the area beside the rulers.
    if (rulers) m_view->Info().AddView(band / 2, band / 2);
}

// The caller passes previous because SetRot overwrites the old angle before the choice of repaint
// is made.
void CMangaViewEvent::Turn(CViewWindow* window, double previous, double r, bool preview) {
    m_view->Info().SetRot(r);
    // The rotation repaint is used only between two non-zero angles: 0.5 to 0.6 takes it, while 0
    // to 0.1 and 0.1 to 0 get the ordinary repaint.
    if (preview && previous != 0 && m_view->Info().Rot() != 0)
        m_view->UpdateViewRot(window);
    else
        m_view->UpdateView(window);
}

void CMangaViewEvent::OnSetRot(CViewWindow* window, double r, bool noRotPreview) {
    Turn(window, m_view->Info().Rot(), WrapAngleOnce(r), !noRotPreview);
}

void CMangaViewEvent::OnAddRot(CViewWindow* window, double dr) {
    const double previous = m_view->Info().Rot();
    Turn(window, previous, WrapAngleOnce(previous + dr), true);
}

void CMangaViewEvent::OnClearRotMirror(CViewWindow* window) {
    CMangaViewInfo& info = m_view->Info();
    m_view->ResetMargin();
    info.SetRot(0.0);
    info.SetMirror(1.0, info.MirrorY());
    m_view->UpdateView(window);
}

void CMangaViewEvent::OnReverse(CViewWindow* window) {
    CMangaViewInfo& info = m_view->Info();
    m_view->ResetMargin();
    info.SetMirror(-info.MirrorX(), info.MirrorY());
    m_view->UpdateView(window);
}

bool CMangaViewEvent::OnAnts(CViewWindow* window, int phase, int ax, int ay, bool force, bool toCopy) {
    // Cleared first, so that each early return below leaves AntsCopied() false.
    m_antsCopied = false;
    const CMangaEngine* page = m_view->Page();
    CMangaSelect* select = page ? page->ActiveSelect() : nullptr;
    const CMangaSystem& system = m_view->System();
    if (!select || !system.antsEnabled || select->m_ants.data.empty() || m_view->Floating().TransformMode() ||
        system.selectPenActive)
        return false;
    // True without drawing: the outline exists but this display mode hides it, which the caller
    // can tell from the false above.
    if (system.selectDisplay != 1 && system.selectDisplay != 3 && !force) return true;

    CAnts* ants = &select->m_ants;
    CImage32& cache = m_view->CacheBitmap();
    // An outline of 19999 segments is drawn here, one of 20000 below; toCopy plays no part for the
    // short ones.
    if (ants->data.size() < size_t(kAntsCopySegments)) {
        // The cache bitmap holds what the window shows: the ants go over it as they would over
        // the window, and stay until the next repaint or outline covers them.
        m_view->RefreshCacheBitmap();
        DrawViewAnts(*m_view, ants, &cache, uint32_t(phase), ax, ay);
        PresentBitmap(window, cache);
        return true;
    }
    // Set before the copy is tried, so it reads true even when the copy fails and no phase is
    // shown.
    m_antsCopied = true;
    if (toCopy) {
        // The cache bitmap holds the layer preview, which must stay as it is.
        CImage32 copy;
        // Without the copy this phase is dropped, rather than drawn over the preview in the cache.
        if (!copy.Copy(cache)) return true;
        DrawViewAnts(*m_view, ants, &copy, uint32_t(phase), ax, ay);
        PresentBitmap(window, copy);
        return true;
    }
    // The cache is brought up to date before drawing, so the new phase does not pile up on the
    // ants of the last one.
    m_view->UpdateViewCache();
    DrawViewAnts(*m_view, ants, &cache, uint32_t(phase), ax, ay);
    PresentBitmap(window, cache);
    return true;
}

} // namespace kiln

// The repaint entry points of a canvas view, showing its bitmaps on the window, the edge rulers
// and the half-size fast repaint.
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "core/image/opaque_colours.h"
#include "core/view/manga_view.h"
#include "core/view/present_bitmap.h"
#include "core/view/transform_preview_bounds.h"
#include "core/view/update_view_presets.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace kiln {

namespace {

// The box in the rulers' corner.
constexpr int kCornerFill = 19;
constexpr int kCornerBox = 17;
constexpr uint8_t kCornerOpacity = 127;
// A turn this close to a quarter turn is drawn without smoothing.
constexpr double kRightAngleSlack = 0.1;

} // namespace

void CMangaView::UpdateView(CViewWindow* window) {
    CUpdateViewState state;
    UpdateView(window, state);
}

void CMangaView::UpdateView(CViewWindow* window, CUpdateViewState& state) {
    if (!state.strokeOnly) m_draw->DropUnder();
    if (!m_page) return;
    if (m_page->busy) {
        if (state.present) PresentBitmap(window, *m_back);
        return;
    }
    // The whole window is drawn over a layer preview card.
    m_overlay.SetNull();
    if (m_page->cmsPart->Enabled()) m_page->cmsPart->CreateTransformAll();
    UpdateViewPartPath(window, 0, 0, 0, 0, state);
}

void CMangaView::UpdateViewPart(CViewWindow* window, int x, int y, int w, int h, CUpdateViewState& state) {
    if (!state.strokeOnly) m_draw->DropUnder();
    // A long operation changes the page under the repaint; the window keeps what it shows.
    if (!m_page || m_page->busy) return;
    UpdateViewPartPath(window, x, y, w, h, state);
}

void CMangaView::UpdateViewPartPath(CViewWindow* window, int x, int y, int w, int h,
                                    CUpdateViewState& state) {
    if (System().useTileCache) {
        // The tile-cache path takes the tmp image the margin bitmap's successor is rendered in.
        DropMarginRenewal();
        UpdateViewPartGPU3(window, x, y, w, h, state);
    } else {
        if (m_tileCacheUsed) {
            // Nothing kept the tiles up to date meanwhile, and the intermediate image holds them.
            m_tileCache->ClearCache();
            m_tileCacheUsed = false;
            m_tmpKey = TTmpKey{};
        }
        UpdateViewPartCPU(window, x, y, w, h, state);
    }
    // The next transform drag step repaints what this showed of the transform.
    if (x == 0 && y == 0 && w == 0 && h == 0) m_floating->previewShown = TransformPreviewBounds(*m_floating);
}

void CMangaView::UpdateViewDirty(CViewWindow* window) {
    AddDirty();
    UpdateView(window);
}

void CMangaView::UpdateViewRot(CViewWindow* window) {
    CUpdateViewState state = RotatingState();
    UpdateView(window, state);
}

void CMangaView::UpdateViewSnapCurve(CViewWindow* window) {
    RefreshCacheBitmap();
    m_back->Copy(*m_cache);
    m_aux->DrawBrushSnapCurve(m_back.get(), nullptr, false);
    // The cache bitmap keeps the canvas without the ruler, for the next step of the edit.
    PresentBitmap(window, *m_back);
}

void CMangaView::UpdateViewBeforeCurveOp(CViewWindow* window) {
    CUpdateViewState state = BeforeCurveOpState();
    UpdateView(window, state);
}

void CMangaView::UpdateViewFast(CViewWindow* window) {
    AddDirty();
    if (!m_fastUpdate) return UpdateView(window);
    if (!m_page) return;
    // A view of half the size shares the page and the floating pixels for one repaint.
    CMangaView half;
    half.Initialize(m_page);
    if (!half.ResizeView(m_clientWidth / 2, m_clientHeight / 2)) return UpdateView(window);
    half.m_info->Copy(m_info.get());
    half.m_info->SetZoom(m_info->Zoom() * 0.5);
    half.m_info->SetView(m_info->OfsX() * 0.5, m_info->OfsY() * 0.5);
    std::swap(half.m_floating, m_floating);
    CUpdateViewState state = HalfSizeState();
    half.UpdateView(nullptr, state);
    std::swap(half.m_floating, m_floating);
    m_back->BltStr(0, 0, m_back->width, m_back->height, half.m_back.get());
    DrawRulerAll();
    PresentBack(window);
}

void CMangaView::UpdateViewCache() {
    m_cache->Copy(*m_back);
    m_cacheStale = false;
}

void CMangaView::RefreshCacheBitmap() {
    if (m_cacheStale || m_cache->width != m_back->width || m_cache->height != m_back->height)
        UpdateViewCache();
}

void CMangaView::PresentBack(CViewWindow* window) {
    PresentBitmap(window, *m_back);
    m_cacheStale = true;
}

void CMangaView::DrawRulerAll() {
    if (!System().rulerShow) return;
    m_aux->UpdateRuler();
    CImage32& vertical = m_aux->RulerV();
    vertical.Fill(0, 0, kCornerFill, kCornerFill, kWhite);
    vertical.DrawXLine(0, kCornerBox, 0, kBlack, kCornerOpacity);
    vertical.DrawXLine(0, kCornerBox, kCornerBox, kBlack, kCornerOpacity);
    vertical.DrawYLine(0, 1, kCornerBox - 1, kBlack, kCornerOpacity);
    vertical.DrawYLine(kCornerBox, 1, kCornerBox - 1, kBlack, kCornerOpacity);
    m_back->Blt(0, 0, &m_aux->RulerH());
    m_back->Blt(0, 0, &vertical);
}

void CMangaView::UpdateViewRuler(CViewWindow* window) {
    const CMangaSystem& system = System();
    if (!system.rulerShow || system.useTileCache) return;
    DrawRulerAll();
    const int band = CMangaViewAux::kRulerBand;
    for (const NRECT& area :
         {NRECT(band, 0, m_clientWidth - band, band), NRECT(0, band, band, m_clientHeight - band)}) {
        PresentBitmap(window, *m_back, area);
        m_cache->Blt(&area, m_back.get());
    }
}

void CMangaView::DisplayView(CViewWindow* window) {
    PresentBack(window);
}

void CMangaView::DisplayAll(CViewWindow* window) {
    DrawRulerAll();
    PresentBack(window);
}

void CMangaView::PushDisplay(CViewWindow* window, const CImage32& bitmap) {
    PresentBitmap(window, bitmap);
}

bool CMangaView::IsAA(double mz, double r, const CUpdateViewState& state) const {
    const bool smooth = RotAA(r) ? !state.quick : mz != 1.0;
    return smooth && state.refresh && !state.rotating;
}

bool CMangaView::RotAA(double r) {
    if (r == 0) return false;
    const double degrees = r * 180.0 / std::numbers::pi;
    for (const double right : {90.0, 180.0, 270.0, 360.0})
        if (std::abs(degrees - right) < kRightAngleSlack) return false;
    return true;
}

} // namespace kiln

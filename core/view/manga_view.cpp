#include "core/view/manga_view.h"

#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_merged.h"
#include "core/view/draw_mipmap.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

// Scroll-cache entries for a client of w x h: about six columns per 256 pixels of width plus
// twelve, times the rows plus two, enough for the shown area and its surroundings.
int ScrollCacheEntries(int w, int h) {
    const int64_t columns = int64_t(w + CMangaView::kMarginExtra) / CMangaViewSC::kCell * 6 + 12;
    const int64_t rows = int64_t(h + CMangaView::kMarginExtra) / CMangaViewSC::kCell + 2;
    return int(columns * rows);
}

} // namespace

CMangaView::CMangaView()
    : m_info(std::make_unique<CMangaViewInfo>(this)), m_aux(std::make_unique<CMangaViewAux>(this)),
      m_filter(std::make_unique<CMangaViewFilter>(this)), m_event(std::make_unique<CMangaViewEvent>(this)),
      m_tileCache(std::make_unique<CMangaViewGPU>()), m_back(std::make_unique<CImage32>(8, 8)),
      m_margin(std::make_unique<CImage32>(8, 8)), m_cache(std::make_unique<CImage32>(8, 8)),
      m_tmp(std::make_unique<CImage32>()) {}

CMangaView::~CMangaView() = default;

const CMangaSystem& CMangaView::System() const {
    static const CMangaSystem defaults;
    const auto* system = m_page ? dynamic_cast<const CMangaSystem*>(m_page->systemSettings) : nullptr;
    return system ? *system : defaults;
}

int CMangaView::PageWidth() const {
    return m_page ? m_page->width : 0;
}

int CMangaView::PageHeight() const {
    return m_page ? m_page->height : 0;
}

bool CMangaView::ResizeView(int w, int h) {
    // A minimised window has no client area; the bitmaps keep one pixel.
    w = std::max(w, 1);
    h = std::max(h, 1);
    const CMangaSystem& system = System();
    bool ok = m_aux->ResizeRuler(w, h);
    ok = m_back->Resize(w, h) && ok;
    if (system.useTileCache) ok = m_tileCache->Resize(w, h) && ok;
    ok = (system.useMarginBitmap ? m_margin->Resize(w + kMarginExtra, h + kMarginExtra)
                                 : m_margin->Resize(1, 1)) &&
         ok;
    if (system.useScrollCache) ok = m_scrollCache.InitScrollCache(ScrollCacheEntries(w, h)) && ok;
    ok = m_cache->Resize(w, h) && ok;
    // The margin bitmap's pixels are gone; the next hand scroll renders it afresh.
    ResetMargin();
    // After a failure the mappings follow what the back buffer really is.
    m_clientWidth = ok ? w : m_back->width;
    m_clientHeight = ok ? h : m_back->height;
    return ok;
}

void CMangaView::AddDirty() {
    // The margin bitmap's successor may hold the old pixels.
    DropMarginRenewal();
    if (m_page && m_page->mergedPart) m_page->mergedPart->AddDirty();
    m_scrollCache.ClearScrollCache();
    m_draw->DropUnder();
    if (System().useTileCache) m_tileCache->ClearCache();
}

void CMangaView::AddDirty(int x, int y, int w, int h) {
    AddDirtyAfterStroke(x, y, w, h);
    m_draw->DropUnder();
    if (System().useTileCache) m_tileCache->DirtCache(NRECT(x, y, w, h), m_info->MipInfo().mipScale);
}

void CMangaView::AddDirtyAfterStroke(int x, int y, int w, int h) {
    DropMarginRenewal();
    if (m_page && m_page->mergedPart) m_page->mergedPart->AddDirty(x, y, w, h);
    m_scrollCache.ClearScrollCache(x, y, w, h);
}

void CMangaView::ArrangeHeapBeforeSave(int* w, int* h) {
    *w = m_clientWidth;
    *h = m_clientHeight;
    m_scrollCache.ClearScrollCache();
    ResetMargin();
    m_margin->Resize(1, 1);
    m_nextMargin->Resize(1, 1);
    m_cache->Resize(1, 1);
    m_tmp->Resize(1, 1);
    m_shown.Resize(1, 1);
    m_overlayTemp.Resize(1, 1);
    // The next repaint draws the intermediate image whole before it patches it.
    m_tmpKey = TTmpKey{};
}

uint64_t CMangaView::Size() const {
    auto bytes = [](const CImage32& image) { return uint64_t(image.width) * uint64_t(image.height) * 4; };
    int used = 0, count = 0;
    return bytes(m_brushCursor) + bytes(*m_tmp) + bytes(*m_cache) + bytes(*m_back) + m_filter->Size() +
           m_scrollCache.Size(used, count);
}

} // namespace kiln

namespace kiln {

void CMangaView::GetViewCache(CImage32& out, int w, int h, double* scale) {
    kiln::GetViewCache(this, out, w, h, scale);
}

// While the whole mesh is locked only its points move, so the pointer never shows a move or turn.
bool CMangaView::MeshShown() const {
    return m_floating->meshLock;
}

bool CMangaView::OverlayAt(double x, double y) const {
    return !m_overlay.IsNull() && m_overlay.Inside(int(std::floor(x)), int(std::floor(y)));
}

} // namespace kiln

// The tile-cache repaint of a canvas view: the page is drawn from 128 x 128 tiles of its display
// at the mip scale, kept in the view's tile cache across repaints; only missing and dirty tiles
// are composited, on the worker pool. The tiles are placed in the unrotated intermediate image
// (or straight in the back buffer when nothing is left to scale or turn), the grid goes over
// them, and the result is turned and scaled into the window. Vector layers, the rulers and the
// comic template are not drawn on this path. Its stages are timed in slots 40 to 42.
#include "core/base/numeric.h"
#include "core/base/parallel.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/geometry/blt_rot32.h"
#include "core/view/manga_view.h"
#include "core/view/present_bitmap.h"
#include "core/view/repaint_geometry.h"
#include "core/view/stage_timer.h"

#include <cmath>

namespace kiln {

namespace {

enum TCachedTimer {
    kTimePrepare = 40,
    kTimeRaster = 41,
    kTimeDisplay = 42,
};

} // namespace

bool CMangaView::ClipGPU(int& x, int& y, int& w, int& h, bool& all) {
    all = false;
    const NRECT page(0, 0, PageWidth(), PageHeight());
    if (x == 0 && y == 0 && w == 0 && h == 0) {
        x = y = 0;
        w = page.width;
        h = page.height;
        m_back->Fill(System().outsideColor);
        all = true;
        return w > 0 && h > 0;
    }
    NRECT r(x, y, w, h);
    r.GetAnd(r, page);
    if (r.IsNull()) return false;
    x = r.x;
    y = r.y;
    w = r.width;
    h = r.height;
    return true;
}

void CMangaView::UpdateViewPartGPU3(CViewWindow* window, int x, int y, int w, int h,
                                    CUpdateViewState& state) {
    const CMangaViewInfo& info = *m_info;
    const TMipInfo m = info.MipInfo();
    // Below the smallest level there are no tiles to draw.
    if (m.level < 0) return UpdateViewPartCPU(window, x, y, w, h, state);
    m_tileCacheUsed = true;
    // The slots follow the client even when the path was turned on after the view was sized;
    // without them the ordinary path draws.
    if (m_tileCache->SlotCount() != CMangaViewGPU::SlotsFor(m_clientWidth, m_clientHeight) &&
        !m_tileCache->Resize(m_clientWidth, m_clientHeight))
        return UpdateViewPartCPU(window, x, y, w, h, state);
    UpdateRenderScales(*this);
    const double cz = m_placement.cz, mz = m_placement.mz;
    const bool useTmp = m.residual != 1.0 || info.UseRM();
    // A partial repaint can only patch an intermediate image made for this geometry.
    if (useTmp && !(m_tmpKey == TmpKey(*m_back))) x = y = w = h = 0;
    bool all = false;
    if (!ClipGPU(x, y, w, h, all)) return;
    if (all && useTmp) UVResizeViewTmp(*m_back, mz, info.Rot());
    const CImage32& target = useTmp ? *m_tmp : *m_back;
    const double magnify = cz > 1.0 ? cz : 1.0;
    const double residual = cz > 1.0 ? mz : m.residual;
    {
        CStageTimer timer(kTimePrepare);
        PrepareMipmapGPU(NRECT(0, 0, target.width, target.height), x, y, w, h, m.mipScale, magnify, residual);
    }
    {
        CStageTimer timer(kTimeRaster);
        RasterMipmapGPU(m.level, m.mipScale);
    }
    CStageTimer timer(kTimeDisplay);
    DisplayTestGPU3(window, x, y, w, h, useTmp, all, magnify, state);
}

void CMangaView::PrepareMipmapGPU(const NRECT& target, int x, int y, int w, int h, double s, double magnify,
                                  double residual) {
    std::vector<NRECT>& tiles = m_tileCache->tiles;
    std::vector<NRECT>& destinations = m_tileCache->destinations;
    tiles.clear();
    destinations.clear();
    const int side = CMangaViewGPU::TileSide(s);
    NRECT r(x, y, w, h);
    r.Align(side);
    r.Div(side);
    const double f = s * magnify;
    // Floored as the ordinary path places the page, so switching paths moves nothing.
    const int gx =
        TruncToInt(std::floor(target.width * 0.5 - PageWidth() * 0.5 * f + m_info->OfsX() / residual));
    const int gy =
        TruncToInt(std::floor(target.height * 0.5 - PageHeight() * 0.5 * f + m_info->OfsY() / residual));
    m_placement.gridX = gx;
    m_placement.gridY = gy;
    const double step = CMangaViewGPU::kTile * magnify;
    const int shown = TruncToInt(std::ceil(step));
    for (int i = r.y; i < r.y + r.height; ++i) {
        for (int j = r.x; j < r.x + r.width; ++j) {
            const int px = gx + TruncToInt(j * step), py = TruncToInt(i * step) + gy;
            if (px + shown < 0 || py + shown < 0 || px >= target.width || py >= target.height) continue;
            destinations.emplace_back(px, py, shown, shown);
            tiles.emplace_back(j * side, i * side, side, side);
        }
    }
}

void CMangaView::RasterMipmapGPU(int level, double s) {
    CMangaViewGPU& cache = *m_tileCache;
    const std::vector<NRECT>& tiles = cache.tiles;
    if (tiles.empty()) return;
    int hits = 0;
    if (NMultiThread()) {
        std::vector<CGPUCacheTread::Param> params;
        params.reserve(tiles.size());
        // A slot taken again by a later tile (a cache smaller than the repaint) is drawn for
        // that tile; the earlier one is drawn when it is shown.
        std::vector<int> owner(size_t(cache.SlotCount()), -1);
        for (const NRECT& tile : tiles) {
            const int slot = cache.CandidateCache(tile.x, tile.y, level, s);
            if (slot < 0) {
                ++hits;
                continue;
            }
            const CGPUCacheTread::Param param{tile.x, tile.y, level, s, slot, &cache, m_draw.get()};
            int& index = owner[size_t(slot)];
            if (index >= 0) {
                params[size_t(index)] = param;
            } else {
                index = int(params.size());
                params.push_back(param);
            }
        }
        if (!params.empty()) {
            m_draw->PrepareWorkers(level);
            std::vector<void*> items;
            items.reserve(params.size());
            for (CGPUCacheTread::Param& param : params) items.push_back(&param);
            NRun(CGPUCacheTread::Func, items, nullptr);
        }
    } else {
        for (const NRECT& tile : tiles) {
            bool clean = false;
            cache.GetCache(m_draw.get(), tile.x, tile.y, level, s, clean);
            hits += clean;
        }
    }
    cache.SetHitPercent(int(int64_t{hits} * 100 / int64_t(tiles.size())));
}

void CMangaView::DisplayTestGPU3(CViewWindow* window, int x, int y, int w, int h, bool useTmp, bool all,
                                 double magnify, CUpdateViewState& state) {
    const CMangaViewInfo& info = *m_info;
    const TMipInfo m = info.MipInfo();
    CMangaViewGPU& cache = *m_tileCache;
    CImage32& target = useTmp ? *m_tmp : *m_back;
    NRECT drawn;
    for (size_t k = 0; k < cache.tiles.size(); ++k) {
        const NRECT& tile = cache.tiles[k];
        const NRECT& to = cache.destinations[k];
        bool clean = false;
        const CImage32* image = cache.GetCache(m_draw.get(), tile.x, tile.y, m.level, m.mipScale, clean);
        if (!image) continue;
        if (magnify <= 1.0)
            target.Blt(to.x, to.y, image);
        else
            target.BltStr(to.x, to.y, to.width, to.height, image);
        drawn.Add(to);
    }
    drawn.GetAnd(drawn, NRECT(0, 0, target.width, target.height));
    if (!drawn.IsNull()) {
        m_aux->DrawGridGPU(&target, &drawn, BrushSnapMode());
        m_aux->DrawBrushSnapGPU(&target, &drawn);
    }

    NRECT out;
    if (all)
        out.Set(0, 0, m_clientWidth, m_clientHeight);
    else
        ImageToViewRect(x, y, w, h, info.UseRM(), m_placement.cz, &out);
    if (useTmp) {
        const double r = info.Rot(), mz = m_placement.mz;
        const bool aa = IsAA(mz, r, state);
        const CVector2d mirror(info.MirrorX(), info.MirrorY());
        const int cx = TruncToInt(m_tmp->width * 0.5), cy = TruncToInt(m_tmp->height * 0.5);
        if (!all)
            BltRot32(m_back.get(), m_tmp.get(), r, mz, aa, &mirror, out.x, out.y, out.width, out.height, cx,
                     cy);
        else if (NMultiThread())
            BltRot32MT(m_back.get(), m_tmp.get(), r, mz, aa, &mirror, cx, cy);
        else
            BltRot32(m_back.get(), m_tmp.get(), r, mz, aa, &mirror, cx, cy);
    }
    UVPostProcessGPU(!all, state);
    if (state.present) PresentBitmap(window, *m_back, out);
    state.updated = out;
    // The outlines and ants are drawn on a copy of the back buffer, made when they next need it.
    m_cacheStale = true;
}

void CMangaView::UVPostProcessGPU(bool partial, const CUpdateViewState& state) {
    DrawWindowHandles(partial, state);
}

} // namespace kiln

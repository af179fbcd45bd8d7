// The repaint pipeline of a canvas view: the page rectangle is composited at the render scale
// into the shown image, placed into the unrotated intermediate (tmp) image with the page-space
// overlays, and turned, mirrored and scaled into the back buffer, or into the margin bitmap
// while the hand scrolls. Each stage is timed into the engine's timing table (slots 10 to 16).
#include "core/base/numeric.h"
#include "core/base/parallel.h"
#include "core/base/rect_fit.h"
#include "core/control/manga_align.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/geometry/blt_rot32.h"
#include "core/image/clip.h"
#include "core/view/manga_view.h"
#include "core/view/present_bitmap.h"
#include "core/view/repaint_geometry.h"
#include "core/view/stage_timer.h"
#include "core/view/vector_display_cache.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

enum TRepaintTimer {
    kTimeResizeTmp = 10,
    kTimeResizeShown = 11,
    kTimeVector = 12,
    kTimeDrawShown = 13,
    kTimeShownToTmp = 14,
    kTimeTmpToDest = 15,
    kTimePost = 16,
};

int SaturatedFloor(double v) {
    return TruncToInt(std::floor(v));
}

int EvenUp(int v) {
    return v + (v & 1);
}

// Overlays go into an image of the area's size whose top-left is the area's corner in the
// tmp image.
void MoveOverlayOrigin(TRepaintPlacement& placement, const NRECT& area) {
    placement.overlayX -= area.x;
    placement.overlayY -= area.y;
    placement.tempShiftX = area.x;
    placement.tempShiftY = area.y;
}

} // namespace

CMangaView::TTmpKey CMangaView::TmpKey(const CImage32& dst) const {
    return {dst.width,         dst.height,     m_placement.mz, m_info->Rot(),
            m_info->MirrorX(), m_info->OfsX(), m_info->OfsY()};
}

int CMangaView::BrushSnapMode() const {
    const auto* align = m_page ? static_cast<const CMangaAlign*>(m_page->alignState) : nullptr;
    return align ? int(align->Brush()) : 0;
}

void CMangaView::UpdateViewPartCPU(CViewWindow* window, int x, int y, int w, int h, CUpdateViewState& state) {
    const CMangaViewInfo& info = *m_info;
    const CMangaSystem& system = System();
    const double ox = info.OfsX(), oy = info.OfsY();
    const TMipInfo m = info.MipInfo();
    const bool allFour = x == 0 && y == 0 && w == 0 && h == 0;
    UpdateRenderScales(*this);
    const double mz = m_placement.mz;

    // While the hand scrolls, the margin bitmap is shifted as long as it covers the window,
    // and rendered afresh (whole windows only) once it no longer does.
    CImage32* dst = m_back.get();
    const bool marginReady =
        m_margin->width == m_back->width + kMarginExtra && m_margin->height == m_back->height + kMarginExtra;
    const bool handStep = system.useMarginBitmap && marginReady && state.quick && !state.rotating && allFour;
    if (handStep && !state.renewMargin && HandStepFromMargin(window, state)) return;
    // Any other repaint takes the tmp and shown images the successor is being rendered in.
    DropMarginRenewal();
    if (handStep) {
        m_marginX = TruncToInt(ox);
        m_marginY = TruncToInt(oy);
        dst = m_margin.get();
    }
    const bool intoMargin = dst == m_margin.get();

    // A large rectangle, or one the intermediate image was not made for, is drawn as a whole
    // window; only its own area is transferred and shown.
    bool all = allFour || double(w) * m.mipScale * (double(h) * m.mipScale) >= kWholeLevelPixels ||
               !(m_tmpKey == TmpKey(*dst));
    if (all) {
        CStageTimer timer(kTimeResizeTmp);
        // Filled below, once the shown image's area in it is known.
        UVResizeViewTmp(*dst, mz, info.Rot(), false);
    }
    int x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    if (UVShownCoord(*this, &x0, &y0, &x1, &y1, ox / mz, oy / mz, all)) {
        // The page lies wholly outside the window.
        if (!all) return;
        m_tmp->Fill(system.outsideColor);
        dst->Fill(system.outsideColor);
        if (intoMargin) CopyMarginIn();
        DrawRulerAll();
        if (state.present) PresentBitmap(window, *m_back);
        state.updated.Set(0, 0, m_clientWidth, m_clientHeight);
        UpdateViewCache();
        return;
    }

    NRECT rect;
    int sw = 0, sh = 0;
    UVShownRect(x0, y0, x1, y1, m, all, &rect, &sw, &sh);
    {
        CStageTimer timer(kTimeResizeShown);
        if (!m_shown.ResizeKeepingBuffer(sw, sh)) {
            // The tmp image was left unfilled: no partial repaint may patch it.
            if (all) m_tmpKey = TTmpKey{};
            return;
        }
    }
    if (all) {
        CStageTimer timer(kTimeResizeTmp);
        // The shown image is copied over its own area (when it is not stretched): only the rest
        // needs the outside colour, a third of a fitted page's pixels not written twice.
        FillOutsideCover(m_tmp.get(), 0, m_tmp->height, UVShownCover(rect, sw, sh, ox / mz, oy / mz));
    }
    if (all && !state.quick && state.refresh) {
        CStageTimer timer(kTimeVector);
        UpdateCanvas(*this, -1);
    }
    {
        CStageTimer timer(kTimeDrawShown);
        UVDrawShown(rect, m.level, m.mipScale, all, !allFour, state);
        m_draw->DrawOverlay(&m_shown, rect, m.level, m.mipScale);
    }
    {
        CStageTimer timer(kTimeShownToTmp);
        UVShownToTmp(rect, ox / mz, oy / mz, all, state.quick);
    }
    {
        CStageTimer timer(kTimeTmpToDest);
        UVTmpToDest(dst, x, y, w, h, state);
    }
    // What was rendered into the margin bitmap shows at once, not at the next scroll step.
    if (intoMargin) CopyMarginIn();
    CStageTimer timer(kTimePost);
    UVPostProcess(window, x, y, w, h, state, dst);
}

void CMangaView::UVShownRect(int x0, int y0, int x1, int y1, const TMipInfo& m, bool all, NRECT* rect,
                             int* sw, int* sh) const {
    const NRECT unaligned(x0, y0, x1 - x0, y1 - y0);
    *rect = unaligned;
    const int g = TruncToInt(1.0 / m.mipScale);
    if (m_info->Zoom() < 1.0) rect->Align(g);
    *sh = TruncToInt(rect->height * m.mipScale);
    *sw = TruncToInt(rect->width * m.mipScale);
    if (m.mipScale < 1.0 && all) {
        // The level image ends at the last whole level pixel of the page.
        if (unaligned.height % g != 0 && *sh > 1) --*sh;
        if (unaligned.width % g != 0 && *sw > 1) --*sw;
    }
}

bool CMangaView::UVResizeViewTmp(const CImage32& dst, double mz, double r, bool fill) {
    CImage32& tmp = *m_tmp;
    bool sized = false;
    if (mz != 1.0 || r != 0) {
        double bw = 0, bh = 0;
        MinRotRect(NRECT(0, 0, dst.width + 4, dst.height + 4), r, &bw, &bh);
        sized = tmp.Resize(EvenUp(TruncToInt(bw / mz + 1.0)), EvenUp(TruncToInt(bh / mz + 1.0)));
    } else {
        sized = tmp.Resize(dst.width, dst.height);
    }
    if (fill) tmp.Fill(System().outsideColor);
    // A tmp image that could not be had is never patched by a partial repaint.
    m_tmpKey = sized ? TmpKey(dst) : TTmpKey{};
    return sized;
}

NRECT CMangaView::UVShownCover(const NRECT& rect, int sw, int sh, double ox, double oy) {
    NRECT cover;
    if (m_info->Zoom() > 1.0) return cover;
    int tx = 0, ty = 0;
    UVShownPlace(rect, ox, oy, &tx, &ty);
    cover.Set(tx, ty, sw, sh);
    cover.Clip(m_tmp->width, m_tmp->height);
    if (cover.width <= 0 || cover.height <= 0) cover.Set(0, 0, 0, 0);
    return cover;
}

void CMangaView::UVDrawShown(const NRECT& rect, int level, double scale, bool all, bool partial,
                             const CUpdateViewState& state) {
    // Scroll cells leave vector layers out: a full-quality repaint takes them only when no
    // vector object shows.
    const bool cells = state.quick || (all && !partial && m_page->VisibleVectorObjectNum() == 0);
    if (System().useScrollCache && cells) {
        m_draw->PrepareWorkers(level);
        m_scrollCache.DrawShown(&m_shown, rect, level, scale,
                                [this](CImage32* target, const NRECT& cell, int lv, double s, int slot) {
                                    m_draw->DrawCanvas(target, cell, lv, s, true, slot, 0);
                                });
        return;
    }
    const bool banded =
        all || double(rect.width) * scale * (double(rect.height) * scale) >= kBandedLevelPixels;
    const bool reuse = state.strokeOnly && !all &&
                       m_draw->BeginStrokeRepaint(rect, level, m_shown.width, m_shown.height, !state.refresh);
    if (NMultiThread() && banded)
        m_draw->DrawCanvasMT(&m_shown, rect, level, scale, !state.refresh);
    else
        m_draw->DrawCanvas(&m_shown, rect, level, scale, !state.refresh, -1, 0);
    if (reuse) m_draw->EndStrokeRepaint();
}

void CMangaView::UVShownPlace(const NRECT& rect, double ox, double oy, int* tx, int* ty) {
    const CImage32& tmp = *m_tmp;
    const double cz = m_placement.cz;
    const double originX = tmp.width * 0.5 - 0.5 * PageWidth() * cz;
    const double originY = tmp.height * 0.5 - cz * (0.5 * PageHeight());
    *tx = SaturatedFloor(originX + cz * rect.x + ox);
    *ty = SaturatedFloor(oy + originY + rect.y * cz);
    m_placement.overlayX = originX + ox;
    m_placement.overlayY = originY + oy;
    m_placement.tempShiftX = m_placement.tempShiftY = 0;
}

void CMangaView::UVShownToTmp(const NRECT& rect, double ox, double oy, bool all, bool quick) {
    CImage32& tmp = *m_tmp;
    const double cz = m_placement.cz;
    int tx = 0, ty = 0;
    UVShownPlace(rect, ox, oy, &tx, &ty);

    if (m_info->Zoom() <= 1.0) {
        const NRECT area(tx, ty, m_shown.width, m_shown.height);
        // The shown image lands 1:1 on the area, so a part's overlays are drawn into it before
        // the copy: they stay inside the area as they do in a copy of it, and the area is not
        // copied out and back.
        if (!all && m_aux->PageOverlaysShown(BrushSnapMode(), quick)) {
            MoveOverlayOrigin(m_placement, area);
            UVPageOverlays(&m_shown, nullptr, quick);
        }
        tmp.Blt(tx, ty, &m_shown);
        if (all) UVPageOverlays(&tmp, &area, quick);
        return;
    }
    const int dw = TruncToInt(m_shown.width * cz), dh = TruncToInt(m_shown.height * cz);
    tmp.BltStr(tx, ty, dw, dh, &m_shown);
    TClipFillInfo clip{tx, ty, dw, dh};
    if (!ClipFillInfo(TClipSize{tmp.width, tmp.height}, clip)) return;
    const NRECT area(clip.x, clip.y, clip.w, clip.h);
    // A whole repaint's area holds all of the page that the tmp image does, so the grid's lines,
    // which run along the page, stay inside it without a copy to draw them into.
    if (all)
        UVPageOverlays(&tmp, &area, quick);
    else
        UVOverlayInTemp(area, quick);
}

void CMangaView::UVPageOverlays(CImage32* image, const NRECT* area, bool quick) {
    m_aux->DrawGrid(image, area, BrushSnapMode());
    m_aux->DrawBrushSnap(image, area, quick);
}

void CMangaView::UVOverlayInTemp(const NRECT& area, bool quick) {
    // No grid and no ruler: nothing to draw, and no copy of the area to draw it into.
    if (!m_aux->PageOverlaysShown(BrushSnapMode(), quick)) return;
    CImage32& temp = m_overlayTemp;
    // A turning or growing preview asks for a slightly larger area at almost every step: a
    // buffer the size of the tmp image, which holds every area, is had once instead of being
    // given back and faulted in again at each step.
    temp.ResizeKeepingBuffer(m_tmp->width, m_tmp->height);
    if (!temp.ResizeKeepingBuffer(area.width, area.height)) return;
    temp.Blt(0, 0, m_tmp.get(), area.x, area.y, area.width, area.height);
    MoveOverlayOrigin(m_placement, area);
    UVPageOverlays(&temp, nullptr, quick);
    m_tmp->Blt(area.x, area.y, &temp);
}

void CMangaView::UVTmpToDest(CImage32* dst, int x, int y, int w, int h, const CUpdateViewState& state) {
    const CMangaViewInfo& info = *m_info;
    NRECT out(0, 0, dst->width, dst->height);
    if (x != 0 || y != 0 || w != 0 || h != 0) {
        const double r = info.Rot(), mz = m_placement.mz;
        const CVector2d mirror(info.MirrorX(), info.MirrorY());
        const CImage32& tmp = *m_tmp;
        const int cx = TruncToInt(tmp.width * 0.5), cy = TruncToInt(tmp.height * 0.5);
        ImageToViewRect(x, y, w, h, info.UseRM(), m_placement.cz, &out);
        // Nothing to turn, scale or mirror: the tmp image holds the window's own pixels.
        if (r == 0 && mz == 1.0 && mirror == CVector2d(1.0, 1.0) && tmp.width == dst->width &&
            tmp.height == dst->height)
            dst->Blt(&out, &tmp);
        else
            BltRot32(dst, &tmp, r, mz, IsAA(mz, r, state), &mirror, out.x, out.y, out.width, out.height, cx,
                     cy);
    } else {
        UVTmpToDestRows(dst, 0, dst->height, state);
    }
    UVGuides(dst, out, state);
}

void CMangaView::UVTmpToDestRows(CImage32* dst, int y0, int y1, const CUpdateViewState& state) {
    const CMangaViewInfo& info = *m_info;
    const double r = info.Rot(), mz = m_placement.mz;
    const bool aa = IsAA(mz, r, state);
    const CVector2d mirror(info.MirrorX(), info.MirrorY());
    const CImage32& tmp = *m_tmp;
    const int cx = TruncToInt(tmp.width * 0.5), cy = TruncToInt(tmp.height * 0.5);
    const int rows = y1 - y0;
    if (state.quick && r == 0 && !aa && !info.UseMirror()) {
        const int px = SaturatedFloor(dst->width * 0.5 - tmp.width * 0.5 * mz);
        const int py = SaturatedFloor(dst->height * 0.5 - tmp.height * 0.5 * mz);
        if (mz == 1.0) {
            // Rows y0 .. y1 - 1 of dst are rows y0 - py on of the tmp image.
            const int from = std::max(y0, py);
            dst->Blt(px, from, &tmp, 0, from - py, tmp.width, y1 - from);
        } else {
            // A stretch is only ever asked for whole.
            dst->BltStr(px, py, TruncToInt(tmp.width * mz), TruncToInt(tmp.height * mz), &tmp);
        }
    } else if (NMultiThread()) {
        BltRot32MT(dst, &tmp, r, mz, aa, &mirror, 0, y0, dst->width, rows, cx, cy);
    } else {
        BltRot32(dst, &tmp, r, mz, aa, &mirror, 0, y0, dst->width, rows, cx, cy);
    }
}

void CMangaView::UVGuides(CImage32* dst, const NRECT& out, const CUpdateViewState& state) {
    // Guides are drawn whole: their opaque pixels come out the same where a partial repaint
    // did not reach.
    if (!state.guides) return;
    m_aux->DrawBrushSnapCurve(dst, &out, state.quick);
    m_aux->DrawGuide(dst, state.quick);
}

} // namespace kiln

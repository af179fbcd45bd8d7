/*
 * Composites a rectangle of the page at one mipmap level, in a single pass or as 12 bands on the
 * worker pool. Both ways end in DrawCanvas, which fills the background, draws the merged image,
 * the kept lower layers plus the rest, or all layers, and then applies colour conversion, checker
 * and selection tint. State the workers share has to be built on the calling thread before they
 * start. During a stroke, the composite of the layers below the inked one is kept, and a flag
 * makes later passes start from it.
 */
#include "core/view/manga_view_draw.h"

#include "core/base/numeric.h"
#include "core/base/parallel.h"
#include "core/base/worker_pool.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_animation.h"
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_engine_merged.h"
#include "core/engine/manga_engine_overlay.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/image/blt_tile_whole.h"
#include "core/image/mipmap_size.h"
#include "core/view/floor_to_int.h"
#include "core/view/manga_view.h"
#include "core/view/mip_level.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kiln {

namespace {

CBltInfo<TBpp32> NormalDA(int slot) {
    CBltInfo<TBpp32> info;
    info.op = BltNormalDA;
    info.cacheIndex = slot;
    return info;
}

} // namespace

// The scale is derived from the clamped level, so the two cannot disagree: level 3 gives 0.125,
// and a level below 0 draws at full size.
void CMangaViewDraw::Composite(CImage32* dst, const NRECT& rect, int level, bool banded) {
    level = std::clamp(level, 0, kMipmapLevels);
    const double scale = std::ldexp(1.0, -level);
    if (banded)
        DrawCanvasMT(dst, rect, level, scale, false);
    else
        DrawCanvas(dst, rect, level, scale, false, -1, 0);
}

void CMangaViewDraw::PrepareWorkers(int level) {
    CMangaEngine* page = m_view->Page();
    if (page && page->cmsPart->Enabled()) page->cmsPart->CreateTransformAll();
    // Levels a read left for later are built here, each over the whole pool: a worker that met
    // one unbuilt would build it alone while the others wait for it. A page just opened builds
    // them from its first layer on in the background: this end starts from the last, so the two
    // meet once instead of waiting on each other's layer at every step.
    for (int i = page && level > 0 ? page->LayerCount() - 1 : -1; i >= 0; --i)
        if (CMangaLayer* layer = page->LayerAt(i); layer && layer->prop.visible) layer->BuildDeferredLevels();
    // The page may be edited once it has been shown: the background build ends here.
    if (page) page->SettleBackgroundLevels();
    CMangaViewFloating& floating = m_view->Floating();
    if (floating.TransformMode() && floating.TypeRotZoom()) floating.StoreTransformV();
    floating.PrepareFlatLevel32(m_view->Info().MipInfo().level);
}

// The order of the passes matters: the conversion must see only page content, so the checker and
// the tint, which are display colours, come after it.
void CMangaViewDraw::DrawCanvas(CImage32* dst, const NRECT& rect, int level, double scale, bool skipVector,
                                int slot, int yOffset) {
    CMangaEngine* page = m_view->Page();
    if (!dst || !page || slot < -1 || slot >= kBands || level < 0 || level > kMipmapLevels) return;
    // Outside the pool this call prepares for itself. Inside a worker nothing is built here, so
    // whoever started the workers must have called PrepareWorkers.
    if (CWorkerPool::CurrentSlot() < 0) PrepareWorkers(level);
    // With a checker the page starts fully transparent, so that the checker can still show through
    // after the layers are drawn.
    dst->Fill(page->checkerBG ? TBpp32{} : page->bgColor);
    // The page's origin in destination pixels. Flooring keeps negative offsets consistent: rect.x
    // 101 at scale 0.5 gives -50.5 and so -51, where truncation would give -50.
    const int ox = FloorToInt(-rect.x * scale), oy = FloorToInt(-rect.y * scale) + yOffset;
    CMangaEngineMerged* merged = page->mergedPart.get();
    if (merged && merged->MergedReady()) {
        const CImageTile32* image = MipLevel(&merged->merged, merged->mipmap.m_level, level);
        if (image) BltTileWhole(NormalDA(slot), *dst, ox, oy, *image);
    } else if (m_reuseUnder) {
        // The kept image stands in for the steps before the cut; drawing resumes at the cut and
        // runs to the end of the stack.
        m_under.CopyInto(*dst, ox, oy);
        DrawSteps(dst, rect, level, scale, skipVector, slot, yOffset, m_under.CutStep(),
                  std::numeric_limits<int>::max());
    } else {
        DrawLayers(dst, rect, level, scale, skipVector, slot, yOffset);
    }
    // The merged image goes through the display conversion too: its colours must not change
    // when it completes and takes over from the layers.
    page->cmsPart->TransformAuto(dst);
    // Passing the page origin ties the checker pattern to the page, so bands and tiles drawn
    // separately line up.
    if (page->checkerBG) {
        const CMangaSystem& system = m_view->System();
        dst->MergeChecker(system.checkerColor1, system.checkerColor2, system.checkerCell, ox, oy);
    }
    DrawSelectionTint(dst, level, ox, oy);
}

// The tests run from cheap to costly, and nothing is prepared or kept until all have passed. After
// a true result, EndStrokeRepaint must be called before anything outside this rectangle is
// composited.
bool CMangaViewDraw::BeginStrokeRepaint(const NRECT& rect, int level, int w, int h, bool skipVector) {
    CMangaEngine* page = m_view->Page();
    if (!page || !keepUnder || level < 0 || level > kMipmapLevels) return false;
    const CMangaViewFloating& floating = m_view->Floating();
    if (floating.movePart || floating.TransformMode() || m_view->Filter().Shown()) return false;
    if (const CMangaEngineAnimation* animation = page->animationPart.get();
        animation && animation->enabled && animation->onion)
        return false;
    if (const CMangaEngineMerged* merged = page->mergedPart.get(); merged && merged->MergedReady())
        return false;
    // Level pixel (i, j) of the rectangle must be level pixel (i, j) of the page moved by a whole
    // amount, or the kept pixels would be a different sampling.
    const int grid = 1 << level;
    // At level 3 the grid is 8: rect.x 16 becomes cell 2, while 20 is refused.
    if (rect.x % grid != 0 || rect.y % grid != 0) return false;
    const CRasterPlan plan(*page, DisplayOption(*page));
    const int cut = CStrokeUnder::Cut(plan, page->ActiveIndex());
    if (cut <= 0) return false;
    // Only vector steps that would really be drawn rule out the kept image; hidden ones do not
    // matter.
    for (int i = 0; i < cut && !skipVector; ++i)
        if (plan.steps[size_t(i)].draws && plan.steps[size_t(i)].layer->type == LayerVector) return false;
    // The kept part is drawn through DrawSteps directly, which bypasses the preparation in
    // DrawCanvas.
    PrepareWorkers(level);
    // The kept image spans the whole page at this level, rounded up so that a partial last cell
    // counts: 1001 pixels at level 3 give 126. The key covers what the kept pixels depend on.
    m_under.Use(CStrokeUnder::KeyOf(*page, plan, cut, level, skipVector), (page->width + grid - 1) >> level,
                (page->height + grid - 1) >> level);
    const double scale = std::ldexp(1.0, -level);
    const TBpp32 background = plan.background;
    // Turns level cells back into a page rectangle and draws steps 0 to cut - 1. The result is
    // kept before colour conversion, checker and tint, since DrawCanvas applies those once to the
    // finished stack.
    const auto below = [&](CImage32& image, const NRECT& cells) {
        image.Fill(background);
        DrawSteps(&image, NRECT(cells.x * grid, cells.y * grid, cells.width * grid, cells.height * grid),
                  level, scale, skipVector, -1, 0, 0, cut);
    };
    m_reuseUnder = m_under.Fill(NRECT(rect.x / grid, rect.y / grid, w, h), below);
    return m_reuseUnder;
}

// Needs a page, which DrawCanvas has checked before calling.
void CMangaViewDraw::DrawSelectionTint(CImage32* dst, int level, int ox, int oy) const {
    const CMangaViewFloating& floating = m_view->Floating();
    if (floating.TransformMode() || floating.movePart) return;
    const CMangaSelect* select = m_view->Page()->ActiveSelect();
    // Without this test an empty selection would count the whole page as outside and tint all of
    // it.
    if (!select || select->m_image.AllocatedRect().IsNull()) return;
    const CMangaSystem& system = m_view->System();
    // An active quick mask is shown whatever selectDisplay says.
    const bool quickMask = system.selectPenActive;
    if (!quickMask && system.selectDisplay != 2 && system.selectDisplay != 3) return;
    CBltInfo<TBpp32> info;
    // The quick mask paints over the selected area, the tint over what lies outside it.
    info.op = quickMask ? BltNormal : BltPaintOutside;
    info.paintColor = quickMask ? system.quickMaskColor : system.selectColor;
    info.opacity = quickMask ? system.quickMaskAlpha : system.selectColorAlpha;
    const CImageTile8* mask = MipLevel(&select->m_image, select->m_mipmap.m_level, level);
    if (mask) BltTileWhole(info, *dst, ox, oy, *mask);
}

void CMangaViewDraw::DrawCanvasMT(CImage32* dst, const NRECT& rect, int level, double scale,
                                  bool skipVector) {
    if (!dst) return;
    const int outer = CWorkerPool::CurrentSlot();
    // The height is rounded up, so the last band may overhang: 1000 rows give bands of 84, and
    // band 11 starts at row 924 with only 76 rows left to cover.
    const int h = BandHeight(dst->height);
    // One band image that cannot be sized is enough to fall back to a single pass. A call from
    // within a worker also takes that path, keeping its own slot.
    bool sized = NMultiThread() && outer < 0;
    for (int k = 0; sized && k < kBands; ++k) sized = m_bands[k].ResizeKeepingBuffer(dst->width, h);
    if (!sized) {
        DrawCanvas(dst, rect, level, scale, skipVector, outer, 0);
        return;
    }
    PrepareWorkers(level);
    // The items live in this frame and the bands are reused by the next call, so this relies on
    // NRun returning only once all bands are done.
    CDrawCanvasThread::Param items[kBands];
    std::vector<void*> list;
    for (int k = 0; k < kBands; ++k) {
        items[k] = {m_view, &m_bands[k], rect, level, scale, skipVector, false, dst};
        list.push_back(&items[k]);
    }
    NRun(CDrawCanvasThread::Func, list, nullptr);
}

// The outside colour goes on last, so neither the colour conversion nor the tint alters it.
void CMangaViewDraw::GetMipmapTile(CImage32* tile, const NRECT& rect, int level, double scale, int slot) {
    DrawCanvas(tile, rect, level, scale, true, slot, 0);
    FillCanvasOuter(tile, rect, level, scale);
}

// Expects a tile that starts on a multiple of 128 level pixels and overlaps the page. For a page
// 1000 wide at scale 0.5 the edge is at 500, and 500 mod 128 fills from column 116 of the tile
// starting at 384.
void CMangaViewDraw::FillCanvasOuter(CImage32* tile, const NRECT& rect, int, double scale) const {
    if (!tile) return;
    const int w = m_view->PageWidth(), h = m_view->PageHeight();
    const TBpp32 outside = m_view->System().outsideColor;
    if (rect.Right() > w) tile->Fill(TruncToInt(w * scale) % 128, 0, 128, 128, outside);
    if (rect.Bottom() > h) tile->Fill(0, TruncToInt(h * scale) % 128, 128, 128, outside);
}

// Takes no band offset, so it draws on a whole image, after any bands have been joined. Overlays
// drawn here do not pass through the display conversion in DrawCanvas.
void CMangaViewDraw::DrawOverlay(CImage32* dst, const NRECT& rect, int level, double scale) const {
    const CMangaEngine* page = m_view->Page();
    if (!dst || !page || level < 0 || level > kMipmapLevels) return;
    const CMangaEngineOverlay& overlays = *page->overlayPart;
    for (int i = 0; i < overlays.OverlayNum(); ++i) {
        const COverlayImage* overlay = overlays.Overlay(i);
        if (!overlay) continue;
        const CImageTile32* image = MipLevel(overlay, overlay->mipmap.m_level, level);
        if (image)
            BltTileWhole(NormalDA(-1), *dst, FloorToInt((overlay->ofsX - rect.x) * scale),
                         FloorToInt((overlay->ofsY - rect.y) * scale), *image);
    }
}

uint64_t CMangaViewDraw::Size() const {
    uint64_t bytes = 0;
    // Widened to 64 bits before multiplying, so large images cannot overflow the product.
    for (const CImage32* images : {m_bands, m_work})
        for (int k = 0; k < kBands; ++k)
            bytes += uint64_t(images[k].height) * uint64_t(images[k].bytesPerLine);
    return bytes + m_under.Size();
}

void CDrawCanvasThread::Func(void* record) {
    int slot = 0, batch = 0, sequence = 0;
    const auto* item = static_cast<const Param*>(GetParallelFuncParam(record, slot, batch, sequence));
    if (!item->image || !item->view) return;
    // The band is chosen by the worker's slot, not by the item's place in the list, so each slot
    // must run exactly one item. Slot 3 with bands of 84 rows draws at offset -252 and copies to
    // row 252.
    const int yOffset = item->noBandOffset ? 0 : -item->image->height * slot;
    item->view->Draw().DrawCanvas(item->image, item->rect, item->level, item->scale, item->skipVector, slot,
                                  yOffset);
    if (!item->into) return;
    CBltInfo<TBpp32> copy;
    copy.cacheIndex = slot;
    // Bands cover separate rows of the destination, so the workers copy without a lock.
    item->into->Blt(&copy, 0, -yOffset, item->image);
}

} // namespace kiln

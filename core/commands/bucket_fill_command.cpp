// The bucket fill command: the guards, the region searches on the merged image and on the
// active layer, and the layer fill that ends every search.
#include "core/base/key_state.h"
#include "core/commands/command_frame.h"
#include "core/commands/event_lock_scope.h"
#include "core/commands/ink_reshape.h"
#include "core/commands/layer_page_copy.h"
#include "core/commands/manga_bucket.h"
#include "core/commands/page_rows.h"
#include "core/commands/select_frame.h"
#include "core/control/manga_after.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/progress_hooks.h"
#include "core/control/select_limits.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_event_lock.h"
#include "core/engine/manga_layer_resample.h"
#include "core/engine/raster_fast.h"
#include "core/geometry/bucket_fill.h"
#include "core/geometry/filter_aa.h"
#include "core/image/color_helpers.h"
#include "core/image/image_malloc.h"
#include "core/view/stage_timer.h"

#include <cstdlib>

namespace kiln {

namespace {

constexpr const char* kBucketFillLabel = "Fill (Bucket)";
// The plain pre-pass of gap closing on the merged image gives up once its region's bounds
// cover 2048 x 2048 pixels: the difference mask is then made for the whole page.
constexpr int kNearArea = 2048 * 2048;

// The region of the plain scan-line fill of the layer's own pixels at their page place, into a
// page-sized mask, without gap closing; false when nothing was found or memory ran out.
bool PlainLayerSearch(const CMangaLayer& layer, CImageTile8& mask, int x, int y, int tolerance,
                      const NRECT* limit) {
    const CStageTimer slot(66);
    const auto fill = [&](const auto& pixels) {
        return FillBucket(pixels, mask, x, y, TBpp8{255}, tolerance, limit);
    };
    // The mask has the size of the page, so its sides tell WithPagePixels which area to present
    // and the click can stay in page pixels.
    const int w = mask.Width(), h = mask.Height();
    switch (layer.type) {
    case Layer32bpp:
        return WithPagePixels(layer, layer.img32, w, h, fill);
    case Layer8bpp:
        return WithPagePixels(layer, layer.img8, w, h, fill);
    case Layer1bpp:
        return WithPagePixels(layer, layer.img1, w, h, fill);
    default:
        return false;
    }
}

} // namespace

CRasterizeOption CMangaBucket::DifferenceOption(const CMangaEngine& page, int tolerance) {
    CRasterizeOption option;
    // With the checkerboard on, the background is the all-zero pixel instead of the page colour.
    option.background = page.checkerBG ? TBpp32{} : page.bgColor;
    option.halftoneGray = true;
    option.tolerance = tolerance;
    return option;
}

// Runs the guards, then picks one of four searches by bucketType (0 the merged page, 1 the layer's
// own pixels, others nothing) and by whether bucketGap is zero. Each search builds a page-sized
// mask and hands it to FillLayer, the one place where the layer changes, so leaving at any earlier
// point leaves the layer as it was.
void EventFillBucket(CMangaEvent* event, int x, int y, TBpp32 colour, TProgressCallback progress) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.page) return;
    const CMangaControl& control = *t.control;
    // Line art is protected from a stray click: pure black where the click landed.
    if (control.bucketProtect && !ModifierKeydown(MK_Ctrl) && IsBlack(t.page->PixelGetBucketProtect(x, y)))
        return;
    // Asked before the scope on the next line takes the lock for this command, which it holds
    // until whichever return is reached.
    if (EventLocked()) return;
    const CEventLockScope lock;
    if (!t.layer || !LayerWritable(*t.page, t.index)) return;
    NRECT bounds;
    const NRECT* limit = nullptr;
    if (t.select && SelectLimits(t.select->m_image)) {
        const CImageTile8& mask = t.select->m_image;
        // The range test comes first, so that PixelGet is asked only for positions inside the
        // mask. A click on an unselected pixel fills nothing.
        if (x < 0 || y < 0 || x >= mask.Width() || y >= mask.Height() || mask.PixelGet(x, y).v == 0) return;
        bounds = mask.AllocatedRectDetail();
        // limit points at the local bounds, which outlives every search below; it stays null
        // without a selection. It holds just the enclosing rectangle, not the selection's shape.
        limit = &bounds;
    }
    const CProgressScope progressWindow;
    // Only raster layers take the colour.
    if (!t.layer->TypeBitmap()) return;
    const int gap = control.bucketGap;
    if (control.bucketType == 0) {
        if (gap != 0) {
            CMangaBucket::CanvasLeak(event, x, y, colour, t.layer, limit, progress);
            return;
        }
        CImageTile8 mask;
        if (!mask.Resize(t.page->width, t.page->height)) return;
        bool found;
        {
            // The inner block ends the timing and drops the cached page rows before the layer is
            // filled.
            const CStageTimer slot(66);
            CMangaPageRows rows(*t.page);
            found = CFillBucketFast<CMangaPageRows>::FillBucket(
                rows, mask, x, y, TBpp8{255}, control.bucketTolerance, false, limit, nullptr);
        }
        // The last chance to cancel: after this the progress window no longer offers it, so a fill
        // is not broken off halfway.
        if (!CallbackStage(progress, 1, 1)) return;
        DisableCancelProgress();
        if (found) CMangaBucket::FillLayer(event, mask, colour, t.layer);
    } else if (control.bucketType == 1) {
        if (gap != 0) {
            CMangaBucket::LayerLeak(event, x, y, colour, t.layer, limit, progress);
            return;
        }
        CImageTile8 mask;
        if (!mask.Resize(t.page->width, t.page->height)) return;
        const CAllocationWatch watch;
        const bool found = PlainLayerSearch(*t.layer, mask, x, y, control.bucketTolerance, limit);
        if (!CallbackStage(progress, 1, 1)) return;
        DisableCancelProgress();
        // An allocation that failed during the search may have left the mask incomplete, so it is
        // not used even when a region was found.
        if (found && !watch.Failed()) CMangaBucket::FillLayer(event, mask, colour, t.layer);
    }
}

// Works in three steps: a plain fill into near, the difference mask d against the clicked colour,
// and the gap-closing search of d into m. The first two count as one progress stage each, ahead of
// the kLeakStages of Leak1.
void CMangaBucket::CanvasLeak(CMangaEvent* event, int x, int y, TBpp32 colour, CMangaLayer* layer,
                              const NRECT* limit, TProgressCallback progress) {
    const TCommandTarget t = CommandTarget(event);
    CMangaEngine& page = *t.page;
    const CMangaControl& control = *t.control;
    const int tolerance = control.bucketTolerance;
    const TBpp32 seed = page.PixelGetBucket(x, y);
    const CAllocationWatch watch;
    CImageTile8 near, d, m;
    if (!near.Resize(page.width, page.height) || !d.Resize(page.width, page.height) ||
        !m.Resize(page.width, page.height))
        return;
    bool nearOnly;
    {
        // Where the plain region lies, the difference mask is made only near it.
        const CStageTimer slot(60);
        CMangaPageRows rows(page);
        // This pass gets no selection limit, only the area cap. True means that the whole region
        // was found under the cap, so d can be confined to its surroundings; false sends the next
        // step over the whole page.
        nearOnly = CFillBucketFast<CMangaPageRows>::FillBucket(rows, near, x, y, TBpp8{255}, tolerance, false,
                                                               nullptr, &kNearArea);
        // Without this test, a pass that ran short of memory would look like a region over the
        // cap.
        if (rows.Failed()) return;
    }
    if (!CallbackStage(progress, 1, kLeakStages + 2)) return;
    {
        const CStageTimer slot(61);
        CRasterizeOption option = DifferenceOption(page, tolerance);
        const bool made = nearOnly ? page.rasterPart->RasterizeBucket(&d, &near, &option, seed)
                                   : RasterizeBucketFast(&d, &page, &option, seed, nullptr, nullptr);
        if (!made) return;
        OptimizeAll(d);
        // Cuts d down with the same near mask that guided its making, so near has to live until
        // here.
        if (nearOnly) KeepNear(d, near);
    }
    // Released early, since the search that follows needs memory of its own and no longer reads
    // this mask.
    near.Free();
    if (!CallbackStage(progress, 2, kLeakStages + 2)) return;
    // The 2 tells Leak1 how many stages are already done, so that its own steps continue the
    // count.
    const bool found = Leak1(x, y, limit, d, m, control.bucketGap, {progress, 2, kLeakStages + 2});
    DisableCancelProgress();
    if (found && !watch.Failed()) FillLayer(event, m, colour, layer);
}

// The same search as CanvasLeak on the layer's own pixels. There is no plain pre-pass, so one
// stage comes before Leak1 instead of two.
void CMangaBucket::LayerLeak(CMangaEvent* event, int x, int y, TBpp32 colour, CMangaLayer* layer,
                             const NRECT* limit, TProgressCallback progress) {
    const TCommandTarget t = CommandTarget(event);
    const CMangaEngine& page = *t.page;
    const CMangaControl& control = *t.control;
    const CAllocationWatch watch;
    CImageTile8 d, m;
    if (!d.Resize(page.width, page.height) || !m.Resize(page.width, page.height)) return;
    if (!GetLayerDensity(layer, d, x, y, control.bucketTolerance) ||
        !CallbackStage(progress, 1, kLeakStages + 1))
        return;
    const bool found = Leak1(x, y, limit, d, m, control.bucketGap, {progress, 1, kLeakStages + 1});
    DisableCancelProgress();
    if (found && !watch.Failed()) FillLayer(event, m, colour, layer);
}

// Reshapes the mask, smooths it if asked, then lets the layer's depth choose the fill. The mask is
// altered in place, so the caller cannot use it again as the search result.
void CMangaBucket::FillLayer(CMangaEvent* event, CImageTile8& mask, TBpp32 colour, CMangaLayer* layer) {
    const TCommandTarget t = CommandTarget(event);
    const CMangaControl& control = *t.control;
    CMangaEngine* page = t.page;
    {
        const CStageTimer slot(62);
        const CAllocationWatch watch;
        // Over squares, not discs.
        const int n = control.bucketExtend;
        // The size and the direction are passed apart: bucketExtend -3 becomes 3 with false, and 3
        // becomes 3 with true.
        if (!ReshapeInk(mask, std::abs(n), n > 0, false, nullptr) || watch.Failed()) return;
    }
    if (control.bucketAA) {
        // Taken after the reshaping, which can change the tiles that the mask covers.
        const NRECT r = mask.AllocatedRect();
        FilterAA(&mask, &r);
    }
    const CStageTimer slot(68);
    NRECT changed;
    switch (layer->type) {
    case Layer32bpp:
        changed = CMangaAfter::Fill32_(colour, mask, page, t.undo, kBucketFillLabel);
        break;
    case Layer8bpp:
        changed = CMangaAfter::Fill8_(colour, mask, page, t.undo, kBucketFillLabel);
        break;
    case Layer1bpp:
        changed = CMangaAfter::Fill1_(colour, mask, page, t.undo, kBucketFillLabel);
        break;
    default:
        return;
    }
    // A null rectangle means that there is no changed area to report, so the view is left alone.
    if (!changed.IsNull())
        CMangaAfter::LayerEdit(t.view, layer, changed.x, changed.y, changed.width, changed.height);
}

} // namespace kiln

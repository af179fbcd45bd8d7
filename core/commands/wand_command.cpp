// The magic wand command and its gap-closing searches.
#include "core/commands/command_frame.h"
#include "core/commands/event_lock_scope.h"
#include "core/commands/ink_reshape.h"
#include "core/commands/layer_page_copy.h"
#include "core/commands/manga_bucket.h"
#include "core/commands/manga_wand.h"
#include "core/commands/page_rows.h"
#include "core/commands/select_commands.h"
#include "core/commands/select_frame.h"
#include "core/control/manga_after.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/progress_hooks.h"
#include "core/control/select_limits.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_event_lock.h"
#include "core/engine/manga_layer_resample.h"
#include "core/engine/raster_fast.h"
#include "core/geometry/bucket_fill.h"
#include "core/geometry/filter_aa.h"
#include "core/image/blt_rect.h"
#include "core/image/image_malloc.h"
#include "core/view/stage_timer.h"

#include <cstdlib>

namespace kiln {

namespace {

// Where a search found its region: the region mask and where its pixel (0, 0) lies on the page.
struct TWandRegion {
    CImageTile8 mask;
    // Stay 0 for page-sized searches. A raster layer's search sets them to the layer's offset:
    // with offset (10, 20), mask pixel (3, 4) is page pixel (13, 24).
    int ofsX = 0, ofsY = 0;
};

// The plain scan-line fill of a layer image (its own pixels, in its own coordinates).
template <class Tile> bool FillImage(const Tile& image, CImageTile8& mask, int x, int y, int tolerance) {
    // The mask takes the image's size, so both share coordinates. A false return does not tell a
    // failed allocation from a fill that found nothing; EventSelectWand asks its allocation watch
    // for that.
    return mask.Resize(image.Width(), image.Height()) &&
           FillBucket(image, mask, x, y, TBpp8{255}, tolerance, nullptr);
}

// The search on the merged image; page-sized region.
bool SearchPage(CMangaEvent* event, CMangaLayer* layer, int x, int y, CImageTile8& region) {
    const TCommandTarget t = CommandTarget(event);
    CMangaEngine& page = *t.page;
    const CMangaControl& control = *t.control;
    if (!region.Resize(page.width, page.height)) return false;
    const CMangaSelect* select = page.ActiveSelect();
    if (control.wandGap != 0) {
        // The selection bounds the region only when the click lies outside it.
        const bool outside = !select || select->m_image.PixelGet(x, y).v == 0;
        // outside is also true when there is no selection; CanvasLeak then has nothing to add and
        // searches the whole page.
        return CMangaWand::CanvasLeak(event, x, y, layer, region, control.wandRef && outside);
    }
    CMangaPageRows rows(page);
    return CFillBucketFast<CMangaPageRows>::FillBucket(rows, region, x, y, TBpp8{255}, control.wandTolerance,
                                                       control.wandRef, nullptr, nullptr);
}

// The search on the layer's own pixels, in its own coordinates; a vector layer's objects are
// drawn at page size and searched there.
bool SearchLayer(CMangaEvent* event, CMangaLayer& layer, int x, int y, TWandRegion& region) {
    const TCommandTarget t = CommandTarget(event);
    const CMangaEngine& page = *t.page;
    const CMangaControl& control = *t.control;
    const int tolerance = control.wandTolerance;
    if (layer.TypeVector()) {
        // Returns with the region's mask still unsized. EventSelectWand then gives it the page's
        // size and goes on only if extend is not 0.
        if (control.wandGap != 0) return false;
        CImageTile32 drawn;
        return drawn.Resize(page.width, page.height) && layer.RenderObjects(drawn, MangaCallback()) &&
               FillImage(drawn, region.mask, x, y, tolerance);
    }
    region.ofsX = layer.OfsX();
    region.ofsY = layer.OfsY();
    // From here on x and y are layer pixels: a click at page x 50 on a layer with offset 10
    // searches from 40.
    x -= region.ofsX;
    y -= region.ofsY;
    if (control.wandGap != 0) {
        if (!layer.TypeBitmap()) return false;
        return region.mask.Resize(layer.Width(), layer.Height()) &&
               CMangaWand::LayerLeak(event, x, y, &layer, nullptr, region.mask);
    }
    switch (layer.type) {
    case Layer32bpp: {
        // Without materials the fill reads the layer's image directly; with them it searches a
        // temporary image, so the region's coordinates stay those of the layer.
        if (!layer.materials.Exists()) return FillImage(layer.img32, region.mask, x, y, tolerance);
        CImageTile32 withMaterials;
        return LayerWithMaterials(layer, withMaterials) &&
               FillImage(withMaterials, region.mask, x, y, tolerance);
    }
    case Layer8bpp:
        return FillImage(layer.img8, region.mask, x, y, tolerance);
    case Layer1bpp:
        return FillImage(layer.img1, region.mask, x, y, tolerance);
    default:
        return false;
    }
}

const char* WandLabel(int operation) {
    return operation == SelectOpAdd        ? "Select (+Auto)"
           : operation == SelectOpSubtract ? "Select (-Auto)"
                                           : "Select (Auto)";
}

} // namespace

// Works in three stages: search for a region, reshape and smooth it, then combine it with the
// selection through ChangeMask. The returns before ChangeMask leave the selection as it was. The
// sign of extend gives the direction of the reshaping and its absolute value the distance, so -3
// shrinks by 3.
void EventSelectWand(CMangaEvent* event, int x, int y, int operation, int extend,
                     TProgressCallback progress) {
    // Tested before this command opens its own lock scope, which would otherwise make the test
    // stop it.
    if (EventLocked()) return;
    const TCommandTarget t = CommandTarget(event);
    if (!t.page || !t.select) return;
    const CEventLockScope lock;
    const CProgressScope bracket;
    const CMangaControl& control = *t.control;
    // Set up before the search, so that one watch covers the allocations of both the search and
    // the reshaping.
    const CAllocationWatch watch;
    TWandRegion region;
    bool found = false;
    // Type 0 searches the merged page and type 1 the active layer. Another type, or type 1 without
    // an active layer, leaves found false.
    if (control.wandType == 0)
        found = SearchPage(event, t.layer, x, y, region.mask);
    else if (control.wandType == 1 && t.layer)
        found = SearchLayer(event, *t.layer, x, y, region);
    // A region cut short by a lack of memory is no region at all. A search that found nothing
    // may still leave an empty region to combine.
    if (watch.Failed() || (region.mask.Width() == 0 && !region.mask.Resize(t.page->width, t.page->height)))
        return;
    // A failed search ends the command only when there is nothing to reshape; otherwise its
    // region, even an empty one, goes on to be combined.
    if (extend == 0 && !found) return;
    // Over squares, not discs.
    if (!ReshapeInk(region.mask, std::abs(extend), extend > 0, false, progress) || watch.Failed()) return;
    // Reshaping is the last step that takes the progress callback. Cancelling is switched off
    // before the smoothing and the mask change, which are meant to run to their end.
    DisableCancelProgress();
    if (control.wandAA) {
        // Read after the reshaping, which may have spread the region into further tiles.
        const NRECT r = region.mask.AllocatedRect();
        FilterAA(&region.mask, &r);
    }
    const CWaitCursor wait;
    CImageTile8& mask = t.select->m_image;
    // The same rectangle is kept twice: area in the region's own pixels, as the source of the
    // blit, and placed in page pixels, as its destination. An area of (0, 0, 128, 128) with offset
    // (-20, 10) gives placed (-20, 10, 128, 128).
    const NRECT area = region.mask.AllocatedRect();
    NRECT placed = area;
    if (!placed.IsNull()) {
        placed.x += region.ofsX;
        placed.y += region.ofsY;
    }
    const bool replace = operation == SelectOpNew;
    // Replacing can clear old coverage anywhere, so the whole mask is named as the changed area;
    // adding and subtracting reach no further than placed.
    const bool done = ChangeMask(t, replace ? WholeMask(*t.select) : placed, WandLabel(operation),
                                 [&](const CImageTile8& m, CImageTile8& result) {
                                     // A replacement starts from a blank mask, while add and
                                     // subtract start from a copy so that pixels outside placed
                                     // keep their values.
                                     if (!(replace ? result.Resize(m.Width(), m.Height()) : result.Copy(m)))
                                         return false;
                                     CBltInfo<TBpp8> info;
                                     // Replacing needs no operation of its own: adding to a blank
                                     // mask gives the region itself, as 0 + 200 = 200.
                                     info.op = operation == SelectOpSubtract ? BltSub : BltAdd;
                                     BltRect(&info, result, placed.x, placed.y, region.mask, area.x, area.y,
                                             area.width, area.height);
                                     return true;
                                 });
    if (!done) return;
    t.select->m_type = SelectShape;
    // A layer may reach past the page, so the update rectangle is cut to the mask: x -20 with
    // width 128 becomes x 0 with width 108.
    placed.GetAnd(placed, WholeMask(*t.select));
    if (replace)
        CMangaAfter::SelectEditNew(t.view, t.select, placed.x, placed.y, placed.width, placed.height);
    else
        CMangaAfter::SelectEdit(t.view, t.select, placed.x, placed.y, placed.width, placed.height);
    // mask refers to the selection's own image, not to a copy, so the outline is taken from the
    // combined result. This has to follow ChangeMask.
    t.select->m_ants.GetRegion(&mask);
}

// Builds a page-sized map of how far each pixel differs from the clicked colour, then lets Leak1
// search that map with the gap setting. The region must already have the page's size.
bool CMangaWand::CanvasLeak(CMangaEvent* event, int x, int y, CMangaLayer*, CImageTile8& region,
                            bool useSelection) {
    const TCommandTarget t = CommandTarget(event);
    CMangaEngine& page = *t.page;
    const CMangaControl& control = *t.control;
    const TBpp32 seed = page.PixelGetBucket(x, y);
    CImageTile8 d;
    {
        const CStageTimer stage(61);
        CRasterizeOption option = CMangaBucket::DifferenceOption(page, control.wandTolerance);
        if (!d.Resize(page.width, page.height) ||
            !RasterizeBucketFast(&d, &page, &option, seed, nullptr, nullptr))
            return false;
    }
    const CMangaSelect* select = page.ActiveSelect();
    // SearchPage asks for this only when the clicked pixel is not selected; otherwise the starting
    // point itself would count as different.
    if (useSelection && select && SelectHasContent(select->m_image)) {
        // Selected pixels count as different.
        CBltInfo<TBpp8> info;
        info.op = BltAdd;
        auto& mask = const_cast<CImageTile8&>(select->m_image);
        BltRect(&info, d, 0, 0, mask, 0, 0, mask.Width(), mask.Height());
    }
    // Comes after the selection has been added, so the tiles that changed are covered too.
    OptimizeAll(d);
    return CMangaBucket::Leak1(x, y, nullptr, d, region, control.wandGap);
}

// The counterpart of CanvasLeak for one layer's pixels. x and y are layer coordinates, and the
// region must arrive sized, because the difference map takes its size from it.
bool CMangaWand::LayerLeak(CMangaEvent* event, int x, int y, const CMangaLayer* layer, const NRECT* limit,
                           CImageTile8& region) {
    const TCommandTarget t = CommandTarget(event);
    const CMangaControl& control = *t.control;
    CImageTile8 d;
    if (!d.Resize(region.Width(), region.Height()) || !GetLayerDensity(layer, d, x, y, control.wandTolerance))
        return false;
    return CMangaBucket::Leak1(x, y, limit, d, region, control.wandGap);
}

} // namespace kiln

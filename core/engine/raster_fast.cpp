/*
 * Composites a page band by band on the worker pool, with one plan and one set of windows per slot
 * shared by the whole pass. Both workers go through RunBand, which hands each finished window to a
 * store step writing either colour and density or the bucket mask. RunItems waits for the bands,
 * releases the slot buffers and joins their results into one answer. Onion skins take another
 * path: they draw whole folders and lay one frame over the background.
 */
#include "core/engine/raster_fast.h"

#include "core/base/parallel.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_animation.h"
#include "core/engine/manga_engine_raster.h"
#include "core/image/blt_rect.h"
#include "core/image/image_malloc.h"

namespace kiln {

namespace {

// Rounds up so that a partial last band counts: with bands of 128 rows, a page of 300 rows has 3.
int BandCount(const CMangaEngine& page) {
    return (page.height + CMangaEngineRaster::kBandHeight - 1) / CMangaEngineRaster::kBandHeight;
}

// Stores a composited window into a tiled destination through the worker's row buffers.
template <class Tile>
void StoreWindow(Tile* dst, TBltType op, int slot, CImage32& window, int x, int y,
                 CBltInfo<typename Tile::PixelType> info = {}) {
    // A null destination is passed over, which lets RasterizeFast fill just one of its two.
    if (!dst) return;
    info.op = op;
    info.cacheIndex = slot;
    BltRect(&info, *dst, x, y, window, 0, 0, window.width, window.height);
}

// Composites the item's band with the worker's slot and stores each window with store.
template <class Param, class Store> void RunBand(void* param, Store store) {
    int slot = 0, batchSize = 0, sequence = 0;
    Param* item = static_cast<Param*>(GetParallelFuncParam(param, slot, batchSize, sequence));
    CRasterWindows& windows = (*item->windows)[size_t(slot)];
    // The width test makes the windows on a slot's first band and lets later bands reuse them. On
    // failure the band is marked incomplete and nothing of it is stored.
    if (windows.Width() != item->page->width && !windows.Allocate(item->page->width)) {
        item->complete = false;
        return;
    }
    item->complete = item->page->rasterPart->RasterizeBand(
        *item->plan, windows, item->band, slot, [&](CImage32& window, int x) {
            store(*item, slot, window, x, item->band * CMangaEngineRaster::kBandHeight);
        });
}

// Runs the items on the pool and answers whether every band and every tile was allocated.
template <class Param>
bool RunItems(CMangaEngine* page, std::vector<Param>& items, TParallelFunc worker,
              TProgressCallback progress) {
    // Blits into tiles return no result here, so a failed tile allocation shows only as a change
    // in this count across the run.
    const uint64_t failures = NImageMallocFailures();
    std::vector<void*> pointers;
    pointers.reserve(items.size());
    // These point into items, so the vector must not grow until the run is over.
    for (Param& item : items) pointers.push_back(&item);
    NRun(worker, pointers, progress);
    page->rasterPart->ReleaseSlotBuffers();
    bool complete = NImageMallocFailures() == failures;
    for (const Param& item : items) complete &= item.complete;
    return complete;
}

} // namespace

void CRasterFastThread::Func(void* param) {
    RunBand<Param>(param, [](const Param& item, int slot, CImage32& window, int x, int y) {
        StoreWindow(item.dst32, BltCopy, slot, window, x, y);
        StoreWindow(item.dst8, BltDensity, slot, window, x, y);
    });
}

void CRasterBucketFastThread::Func(void* param) {
    RunBand<Param>(param, [](const Param& item, int slot, CImage32& window, int x, int y) {
        CBltInfo<TBpp8> info;
        info.matchColor = item.color;
        info.tolerance = item.option->tolerance;
        StoreWindow(item.dst, BltMismatchMask, slot, window, x, y, info);
    });
}

bool RasterizeFast(CImageTile32* dst32, CImageTile8* dst8, CMangaEngine* page, CRasterizeOption* option,
                   TProgressCallback progress) {
    const CRasterPlan plan(*page, *option);
    TSlotWindows windows;
    std::vector<CRasterFastThread::Param> items;
    // complete starts false, so a band that never runs makes the whole pass answer false.
    for (int band = 0; band < BandCount(*page); ++band)
        items.push_back({dst32, dst8, page, option, band, &plan, &windows, false});
    return RunItems(page, items, &CRasterFastThread::Func, progress);
}

bool RasterizeBucketFast(CImageTile8* dst, CMangaEngine* page, CRasterizeOption* option, TBpp32 color,
                         const NRECT* rect, TProgressCallback progress) {
    const CRasterPlan plan(*page, *option);
    TSlotWindows windows;
    std::vector<CRasterBucketFastThread::Param> items;
    for (int band = 0; band < BandCount(*page); ++band) {
        const int64_t top = int64_t(band) * CMangaEngineRaster::kBandHeight;
        // The test takes in a band the rect only touches: with bands of 128 rows, a rect starting
        // at row 128 also runs band 0. Skipped bands leave their rows of dst unwritten.
        if (rect && !(rect->Bottom() >= top && rect->y <= top + CMangaEngineRaster::kBandHeight)) continue;
        items.push_back({dst, page, option, color, band, &plan, &windows, false});
    }
    return RunItems(page, items, &CRasterBucketFastThread::Func, progress);
}

bool RasterOnionSkin(CImageTile32& dst, CMangaEngine* page, const std::vector<int>& frames, int frame,
                     int backgroundLayer) {
    if (frame < 0 || size_t(frame) >= frames.size()) return false;
    CMangaLayer* layer = page->LayerAt(frames[size_t(frame)]);
    if (!layer) return false;
    CMangaEngineRaster& raster = *page->rasterPart;
    if (!raster.RasterizeFolder(&dst, layer)) return false;
    CMangaLayer* background = page->LayerAt(backgroundLayer);
    // With no separate background to lay underneath, the frame alone is the finished result.
    if (frames[size_t(frame)] == backgroundLayer || !background || !page->animationPart->firstIsBackground)
        return true;
    // dst is needed for the background, so the frame is set aside first and then laid over it.
    CImageTile32 frameImage;
    if (!frameImage.Copy(dst) || !raster.RasterizeFolder(&dst, background)) return false;
    // The earlier steps report failure by their return values; only this last blit needs the
    // count.
    const uint64_t failures = NImageMallocFailures();
    CBltInfo<TBpp32> info;
    info.op = BltNormalDA;
    BltRect(&info, dst, 0, 0, frameImage, 0, 0, frameImage.Width(), frameImage.Height());
    return NImageMallocFailures() == failures;
}

} // namespace kiln

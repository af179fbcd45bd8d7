#pragma once
// Whole-page compositing on the worker pool: the page is split into bands of 128 rows, one
// work item per band, each composited by the page's compositor with the worker's slot and
// stored into the destination's own row of tiles, so no two workers share a tile, a row
// buffer or a layer buffer. Export, printing, the bucket tool and the magic wand call these;
// with multithreading off the items run one after another and give the same pixels. Each
// answers false when a band image, a buffer or a destination tile could not be allocated.
#include "core/base/parallel.h"
#include "core/base/progress.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/raster_plan.h"
#include "core/engine/rasterize_option.h"
#include "core/image/image_tile.h"

#include <array>
#include <vector>

namespace kiln {

class CMangaEngine;

// The band windows of one pass, one set per worker slot, made by that slot's worker on its
// first band and kept for its next ones.
using TSlotWindows = std::array<CRasterWindows, kParallelBatchSize>;

struct CRasterFastThread {
    struct Param {
        CImageTile32* dst32;
        CImageTile8* dst8;
        CMangaEngine* page;
        CRasterizeOption* option;
        int band;
        // The pass's structure answers, shared read-only by every band.
        const CRasterPlan* plan;
        TSlotWindows* windows;
        // Set by the worker: every buffer of the band was allocated.
        bool complete;
    };
    static void Func(void* param);
};

struct CRasterBucketFastThread {
    struct Param {
        CImageTile8* dst;
        CMangaEngine* page;
        CRasterizeOption* option;
        TBpp32 color;
        int band;
        const CRasterPlan* plan;
        TSlotWindows* windows;
        bool complete;
    };
    static void Func(void* param);
};

// The whole page into either or both destinations, sized to the page and empty: colour with
// BltCopy, ink density with BltDensity. Tiles are not optimized afterwards.
bool RasterizeFast(CImageTile32* dst32, CImageTile8* dst8, CMangaEngine* page, CRasterizeOption* option,
                   TProgressCallback progress);
// The bucket reference (255 where the page differs from color beyond the option's tolerance)
// of the bands that meet rect's rows, ends included; null rect for every band.
bool RasterizeBucketFast(CImageTile8* dst, CMangaEngine* page, CRasterizeOption* option, TBpp32 color,
                         const NRECT* rect, TProgressCallback progress);
// The frame whose top-level layer stands at frames[frame], laid over the background frame's
// layer when the page's first frame is a background.
bool RasterOnionSkin(CImageTile32& dst, CMangaEngine* page, const std::vector<int>& frames, int frame,
                     int backgroundLayer);

} // namespace kiln

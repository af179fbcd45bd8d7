#pragma once
// The compositor of a page: turns the layer stack into pixels for everything that needs the
// page as one image (merged cache, colour picks, bucket reference, flattening, printing,
// export, folder rasterizing). Its core composites one rectangular window of the page into a
// plain 32-bit image; every other entry point loops over windows around it. A window's worker
// slot picks the folder and clip buffers of every layer and the row buffers of every tiled
// image it reads, so windows of different slots can run at once. The whole-page forms take the
// structure answers once per pass, composite each band of 128 rows in windows a few tiles wide
// (so the window and the folder buffers stay in the processor's cache), release the layers'
// per-slot buffers afterwards, and answer false when a window or a buffer could not be
// allocated.
#include "core/base/progress.h"
#include "core/engine/raster_plan.h"
#include "core/engine/rasterize_option.h"
#include "core/image/image32.h"
#include "core/image/image_tile.h"

namespace kiln {

class CMangaEngine;
class CMangaLayer;

// The window images of one walk over bands: a band of a given width is composited in windows
// CMangaEngineRaster::kWindowWidth wide, the last one narrower.
class CRasterWindows {
public:
    // False, and a width of 0, when a window image could not be allocated.
    bool Allocate(int width);
    int Width() const { return m_width; }
    // The window that starts at column x.
    CImage32& At(int x);

private:
    int m_width = 0;
    CImage32 m_full;
    CImage32 m_tail;
};

class CMangaEngineRaster {
public:
    // Rows of a band: one row of tiles of every tiled image.
    static constexpr int kBandHeight = 128;
    // Width of the windows a band is composited in: four tiles.
    static constexpr int kWindowWidth = 512;

    explicit CMangaEngineRaster(CMangaEngine* page) : m_page(page) {}
    CMangaEngineRaster(const CMangaEngineRaster&) = delete;
    CMangaEngineRaster& operator=(const CMangaEngineRaster&) = delete;

    // Window primitives: image pixel (x, y) shows page pixel (x - offsetX, y + band x image
    // height). The slot is -1 for the calling thread or 0..11 for a worker; any other leaves
    // the image untouched. The layers' per-slot buffers stay for the caller's next window.
    void RasterizeSliceMT(CImage32* image, CRasterizeOption* option, int band, int offsetX, int slot);
    void RasterizeSlice(CImage32* image, CRasterizeOption* option, int band, int offsetX) {
        RasterizeSliceMT(image, option, band, offsetX, -1);
    }
    // Page tile (col, row) into a 128 x 128 image; other sizes are left untouched.
    void RasterizeTile(CImage32* image, CRasterizeOption* option, int col, int row);
    // A window of a plan already taken; false when a buffer could not be allocated.
    bool RasterizeWindow(const CRasterPlan& plan, CImage32* image, int band, int offsetX, int slot);
    // Band `band` (128 rows) of a plan, window by window across the windows' width: each
    // composited window goes to store(window, x) with x its first page column. False when a
    // buffer could not be allocated.
    template <class Store>
    bool RasterizeBand(const CRasterPlan& plan, CRasterWindows& windows, int band, int slot, Store store) {
        bool complete = true;
        for (int x = 0; x < windows.Width(); x += kWindowWidth) {
            CImage32& window = windows.At(x);
            complete &= RasterizeWindow(plan, &window, band, -x, slot);
            store(window, x);
        }
        return complete;
    }

    // Whole-page forms. The destination's size sets the bands: callers pass page-sized images.
    // Progress is step j of height / 128 before (tiled forms) or after (plain form) band j.
    bool Rasterize(CImage32* image, CRasterizeOption* option, TProgressCallback progress);
    // Into a sized, empty tiled image; uniform tiles stay flat.
    bool Rasterize(CImageTile32* dst, CRasterizeOption* option);
    // Only the bands that meet page rows top .. top + rows.
    bool Rasterize(CImageTile32* dst, CRasterizeOption* option, int top, int rows,
                   TProgressCallback progress);
    // Ink density (255 - luma, times alpha) of those bands.
    bool Rasterize(CImageTile8* dst, CRasterizeOption* option, int top, int rows, TProgressCallback progress);
    // Band `band` for printing into dst, resized to page width x 128; false when the page
    // ends above the band or a buffer failed.
    bool RasterizePrint(CImageTile32* dst, int band, CRasterizeOption* option);
    // A folder's composite (its and its enclosing folders' modes and opacities applied, drafts
    // left out), or a raster layer's pixels alone at its offset: 1-bit in black, 8-bit as black
    // ink of its density, 32-bit as they are. dst is resized to the page.
    bool RasterizeFolder(CImageTile32* dst, CMangaLayer* layer);
    // A folder's raster members and folders, drafts included; other layers leave dst alone.
    bool RasterizeFolderForTransform(CImageTile32* dst, CMangaLayer* layer);
    // The bucket reference: 255 where the page differs from color beyond the option's
    // tolerance, tile by tile; with a mask, only tiles with mask content in their 3 x 3
    // neighbourhood.
    bool RasterizeBucket(CImageTile8* dst, CImageTile8* mask, CRasterizeOption* option, TBpp32 color);

    // Frees every layer's per-slot folder and clip buffers.
    void ReleaseSlotBuffers();

private:
    // The bands of a tiled destination that meet rows top .. top + rows, each stored by
    // store(window, x, y) and its tiles optimized, with a progress step before each band.
    template <class Tile, class Store>
    bool RasterizeBands(Tile* dst, CRasterizeOption* option, int top, int rows, TProgressCallback progress,
                        Store store);

    CMangaEngine* m_page;
};

} // namespace kiln

// The whole-page forms of the compositor: each takes the plan once, walks the bands, stores
// the composited windows into its destination and releases the layers' per-slot buffers.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_layer.h"
#include "core/image/blt_rect.h"
#include "core/image/image_malloc.h"

#include <algorithm>

namespace kiln {

namespace {

// A pass is whole when no pixel allocation failed while it ran: window images, buffers and the
// destination's tiles all go through the one allocator.
class CPassFailures {
public:
    // The count is captured when the object is constructed, so it has to be declared before the
    // first allocation of a pass; one declared later would miss earlier failures.
    bool None() const { return NImageMallocFailures() == m_start; }

private:
    uint64_t m_start = NImageMallocFailures();
};

// Stops at the first tile found. Cells that hold only a flat value do not count, and an image
// without cells gives false.
template <class Tile> bool HasTile(const Tile& image) {
    for (int row = 0; row < image.Rows(); ++row)
        for (int col = 0; col < image.Cols(); ++col)
            if (image.Tile(col, row)) return true;
    return false;
}

// Some mask cell among the 3 x 3 around (col, row) holds a tile or a value of its own.
bool MaskNear(const CImageTile8& mask, int col, int row) {
    // The range runs past the edges for border cells, so CellInGrid is asked first: around (0, 0)
    // only the cells of rows and columns 0 and 1 can count.
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = col - 1; c <= col + 1; ++c)
            if (mask.CellInGrid(c, r) && (mask.Tile(c, r) || !(mask.Flat(c, r) == mask.DefaultValue())))
                return true;
    return false;
}

} // namespace

bool CRasterWindows::Allocate(int width) {
    // A page is cut into full windows plus one narrower remainder. If windows were 256 wide, a
    // width of 600 would need the full image and a tail of 88, while 512 would need no tail. A
    // zero or negative width allocates nothing and still succeeds.
    const int tail = width % CMangaEngineRaster::kWindowWidth;
    bool ok = true;
    if (width >= CMangaEngineRaster::kWindowWidth)
        ok &= m_full.Resize(CMangaEngineRaster::kWindowWidth, CMangaEngineRaster::kBandHeight);
    if (tail > 0) ok &= m_tail.Resize(tail, CMangaEngineRaster::kBandHeight);
    // Without its images the walk has no window to composite in.
    m_width = ok ? std::max(width, 0) : 0;
    return ok;
}

// Picks by what is left of the row from x. The tail image fits only if the walk starts at 0 and
// advances by whole windows, since then the remainder equals the tail's width.
CImage32& CRasterWindows::At(int x) {
    return m_width - x >= CMangaEngineRaster::kWindowWidth ? m_full : m_tail;
}

// A band that fails does not end the walk: the rest are still composited and the failure shows
// only in the result, so false can come with a partly drawn image.
bool CMangaEngineRaster::Rasterize(CImage32* image, CRasterizeOption* option, TProgressCallback progress) {
    const CPassFailures failures;
    const CRasterPlan plan(*m_page, *option);
    CRasterWindows windows;
    if (!windows.Allocate(image->width)) return false;
    bool complete = true;
    // A height that is an exact multiple of the band height gives one band more than there are
    // rows for. It draws nothing but still makes the last progress step.
    const int last = image->height / CMangaEngineRaster::kBandHeight;
    for (int band = 0; band <= last; ++band) {
        // The band under the last row has no row to write.
        if (band * CMangaEngineRaster::kBandHeight < image->height)
            complete &= RasterizeBand(plan, windows, band, -1, [&](CImage32& window, int x) {
                image->Blt(x, band * CMangaEngineRaster::kBandHeight, &window);
            });
        CallbackStep(progress, band, last);
    }
    ReleaseSlotBuffers();
    return complete && failures.None();
}

// The shared walk behind the tiled overloads, which differ only in destination type, row range and
// the blit done by store. Bands outside the range keep what dst already held.
template <class Tile, class Store>
bool CMangaEngineRaster::RasterizeBands(Tile* dst, CRasterizeOption* option, int top, int rows,
                                        TProgressCallback progress, Store store) {
    const CPassFailures failures;
    const CRasterPlan plan(*m_page, *option);
    CRasterWindows windows;
    if (!windows.Allocate(dst->Width())) return false;
    bool complete = true;
    const int last = dst->Height() / CMangaEngineRaster::kBandHeight;
    for (int band = 0; band <= last; ++band) {
        // Reported before the band is tested, so skipped bands advance the progress too.
        CallbackStep(progress, band, last);
        const int y = band * CMangaEngineRaster::kBandHeight;
        // The sums are 64-bit so that a large top plus rows cannot overflow. The upper test
        // includes a band ending exactly at top: with bands of 128 rows, top 256 and rows 128,
        // bands 1 and 2 are drawn and band 3 is not.
        const bool wanted =
            int64_t(y) + CMangaEngineRaster::kBandHeight >= top && int64_t(y) < int64_t(top) + rows;
        if (!wanted || y >= dst->Height()) continue;
        complete &=
            RasterizeBand(plan, windows, band, -1, [&](CImage32& window, int x) { store(window, x, y); });
        // The rectangle has the full band height even for the last band, where it may reach below
        // the image.
        const NRECT rect(0, y, dst->Width(), CMangaEngineRaster::kBandHeight);
        dst->Optimize(&rect);
    }
    ReleaseSlotBuffers();
    return complete && failures.None();
}

namespace {

// Stores a window into a tiled destination with one blit operation on the calling thread.
template <class Tile> auto StoreWith(Tile* dst, TBltType op) {
    // The destination is captured as a pointer and must outlive the returned function. The size
    // comes from the window, so a tail is stored at its own narrower width.
    return [dst, op](CImage32& window, int x, int y) {
        CBltInfo<typename Tile::PixelType> info;
        info.op = op;
        BltRect(&info, *dst, x, y, window, 0, 0, window.width, window.height);
    };
}

} // namespace

bool CMangaEngineRaster::Rasterize(CImageTile32* dst, CRasterizeOption* option) {
    return RasterizeBands(dst, option, 0, dst->Height(), nullptr, StoreWith(dst, BltOr));
}

bool CMangaEngineRaster::Rasterize(CImageTile32* dst, CRasterizeOption* option, int top, int rows,
                                   TProgressCallback progress) {
    return RasterizeBands(dst, option, top, rows, progress, StoreWith(dst, BltOr));
}

bool CMangaEngineRaster::Rasterize(CImageTile8* dst, CRasterizeOption* option, int top, int rows,
                                   TProgressCallback progress) {
    return RasterizeBands(dst, option, top, rows, progress, StoreWith(dst, BltDensity));
}

// Here dst is a single band high and the band's rows land at y = 0, so a page can be produced
// strip by strip without an image of its full size.
bool CMangaEngineRaster::RasterizePrint(CImageTile32* dst, int band, CRasterizeOption* option) {
    const CPassFailures failures;
    if (!dst->Resize(m_page->width, CMangaEngineRaster::kBandHeight)) return false;
    const CRasterPlan plan(*m_page, *option);
    CRasterWindows windows;
    if (!windows.Allocate(dst->Width())) return false;
    const auto store = StoreWith(dst, BltCopy);
    const bool complete =
        RasterizeBand(plan, windows, band, -1, [&](CImage32& window, int x) { store(window, x, 0); });
    const NRECT all(0, 0, dst->Width(), dst->Height());
    dst->Optimize(&all);
    ReleaseSlotBuffers();
    // Accepts bands 0 to height / kBandHeight, the same range the page walks cover. With bands of
    // 128 rows and a height of 256, band 2 passes although it has no rows, and band 3 gives false.
    return complete && failures.None() &&
           int64_t(m_page->height) >= int64_t(band) * CMangaEngineRaster::kBandHeight;
}

bool CMangaEngineRaster::RasterizeFolder(CImageTile32* dst, CMangaLayer* layer) {
    if (!dst->Resize(m_page->width, m_page->height)) return false;
    // A folder has no pixels of its own to copy, so its content is composited through the normal
    // page walk over an all-zero background.
    if (layer->type == LayerFolder) {
        CRasterizeOption option;
        option.background = TBpp32{};
        option.folderId = layer->id;
        return Rasterize(dst, &option);
    }
    // One layer's pixels alone: mode, opacity, colour and visibility do not count.
    const CPassFailures failures;
    CBltInfo<TBpp32> info;
    info.op = BltOr;
    const int x = layer->OfsX(), y = layer->OfsY();
    switch (layer->type) {
    case Layer1bpp:
        if (HasTile(layer->img1))
            BltRect(&info, *dst, x, y, layer->img1, 0, 0, layer->img1.Width(), layer->img1.Height());
        break;
    case Layer8bpp:
        // Black ink of its density: this blit paints a zero colour as opaque black.
        info.op = BltNormalDA;
        if (HasTile(layer->img8))
            BltRect(&info, *dst, x, y, layer->img8, 0, 0, layer->img8.Width(), layer->img8.Height());
        break;
    case Layer32bpp:
        if (HasTile(layer->img32))
            BltRect(&info, *dst, x, y, layer->img32, 0, 0, layer->img32.Width(), layer->img32.Height());
        break;
    // Other layer types draw nothing, and the call still succeeds with dst at page size.
    default:
        break;
    }
    return failures.None();
}

bool CMangaEngineRaster::RasterizeFolderForTransform(CImageTile32* dst, CMangaLayer* layer) {
    // Any other layer type reports success before dst is resized, so the caller cannot rely on its
    // size or content then.
    if (layer->type != LayerFolder) return true;
    if (!dst->Resize(m_page->width, m_page->height)) return false;
    CRasterizeOption option;
    option.background = TBpp32{};
    option.folderId = layer->id;
    option.bitmapOnly = true;
    return Rasterize(dst, &option);
}

bool CMangaEngineRaster::RasterizeBucket(CImageTile8* dst, CImageTile8* mask, CRasterizeOption* option,
                                         TBpp32 color) {
    const CPassFailures failures;
    const CRasterPlan plan(*m_page, *option);
    // One tile-sized window is reused for every cell, so each must be blitted into dst before the
    // next is composited.
    CImage32 tile;
    if (!tile.Resize(128, 128)) return false;
    bool complete = true;
    CBltInfo<TBpp8> info;
    info.op = BltMismatchMask;
    info.matchColor = color;
    info.tolerance = option->tolerance;
    for (int row = 0; row < dst->Rows(); ++row)
        for (int col = 0; col < dst->Cols(); ++col) {
            // Neighbouring cells count as well, so the result reaches one cell beyond the mask's
            // content. Skipped cells of dst are left as they were; without a mask every cell is
            // done.
            if (mask && !MaskNear(*mask, col, row)) continue;
            // The tile row serves as the band number, and the negative offset shifts the page left
            // so that the cell's left edge falls on window column 0: column 3 gives -384.
            complete &= RasterizeWindow(plan, &tile, row, -128 * col, -1);
            BltRect(&info, *dst, 128 * col, 128 * row, tile, 0, 0, 128, 128);
        }
    ReleaseSlotBuffers();
    return complete && failures.None();
}

} // namespace kiln

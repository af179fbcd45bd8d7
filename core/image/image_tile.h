#pragma once
// The tiled image: a page-sized image held in a grid of 128 x 128 cells, each either a tile
// (a plain 128 x 128 image) or a flat value that the whole cell reads as. Drawing goes through
// the row protocol: a span of a row is pushed into a row buffer (pixel x at position x),
// changed there by a row kernel and popped back; popping allocates a tile only for a chunk
// that now holds something. Besides one main row buffer for its own single-threaded members,
// the image keeps 12 per-thread row buffers, one per slot of a parallel run, so workers can
// draw disjoint rows of one image at once, provided every tile they touch exists beforehand.
// Each row buffer is allocated on its first use, not when the image is sized: a page holds
// hundreds of layers with dozens of tiled images each, most of which never draw a row.
#include "core/base/nrect.h"
#include "core/image/blt_info.h"
#include "core/image/clip.h"
#include "core/image/image1.h"
#include "core/image/image16.h"
#include "core/image/image32.h"
#include "core/image/image64.h"
#include "core/image/image8.h"
#include "core/image/pixel_types.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace kiln {

template <class TTile, int kTileSide, class TPixel, class TFlatSecond> class CImageTile {
    static_assert(kTileSide > 0 && kTileSide % 8 == 0, "a tile row must be whole bytes");

public:
    using PixelType = TPixel;
    using TileType = TTile;
    using Channel = typename TPixel::Channel;

    static constexpr int kSide = kTileSide;
    static constexpr bool kOneBit = std::is_same_v<TPixel, TBpp1>;
    // Bytes of one tile row, which is also one 128-pixel chunk of a row buffer.
    static constexpr size_t kChunkBytes = kOneBit ? kTileSide / 8 : kTileSide * sizeof(TPixel);
    static constexpr size_t kTileBytes = kChunkBytes * kTileSide;
    static constexpr int kThreadCaches = 12;

    CImageTile() = default;
    ~CImageTile() { Free(); }
    CImageTile(const CImageTile&) = delete;
    CImageTile& operator=(const CImageTile&) = delete;

    // Size and storage ------------------------------------------------------------------
    // Empties every cell; at a new size rebuilds the grid and all buffers. A failed
    // allocation leaves the image unsized (0 x 0, nothing allocated) and answers false.
    bool Resize(int w, int h);
    // Every cell without tile, reading as the default value.
    void Clear() { Fill(m_default); }
    // Every cell without tile, reading as v.
    void Fill(TPixel v);
    // Releases everything and returns to the unsized state; Resize may follow.
    void Free();
    // Replaces the per-thread row buffers by n slots whose buffers come on first use; false
    // (no slot) when the slot table cannot be allocated.
    bool AllocateCacheMT(int n);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Cols() const { return m_cols; }
    int Rows() const { return m_rows; }
    int ThreadCacheCount() const { return m_threadCacheCount; }
    TPixel DefaultValue() const { return m_default; }
    // The buffer of the single-threaded members; callers on the owning thread may borrow it.
    // Allocated (zeroed) on first use; null for an image without columns or when memory runs out.
    TPixel* MainCache();

    // Cells and tiles -------------------------------------------------------------------
    bool CellInGrid(int col, int row) const {
        return unsigned(col) < unsigned(m_cols) && unsigned(row) < unsigned(m_rows);
    }
    // The cell's tile, null for a flat cell or one outside the grid.
    TTile* Tile(int col, int row) const {
        return CellInGrid(col, row) ? m_tiles[CellIndex(col, row)] : nullptr;
    }
    // The cell's flat value (ignored while it has a tile); the default value outside the grid.
    TPixel Flat(int col, int row) const {
        return CellInGrid(col, row) ? m_flats[CellIndex(col, row)] : m_default;
    }
    // The existing tile, or a new one filled with the cell's flat value; null outside the grid
    // or when the tile cannot be allocated (the cell then stays flat).
    TTile* TileAlloc(int col, int row) { return CellInGrid(col, row) ? TileAllocNC(col, row) : nullptr; }
    // TileAlloc for a cell the caller knows to be inside the grid.
    TTile* TileAllocNC(int col, int row);
    // Allocates the tile of every cell that the pixel rectangle touches.
    void TileAllocPosRect(int x, int y, int w, int h);
    // Row y % kSide of the tile of cell (col, y / kSide), kChunkBytes long, for code that works
    // on tile rows in place; null for a flat cell. The cell must lie inside the grid.
    unsigned char* TileRowNC(int col, int y) const {
        TTile* tile = m_tiles[CellIndex(col, y / kTileSide)];
        return tile ? TileBytes(tile) + size_t(y % kTileSide) * kChunkBytes : nullptr;
    }
    // Deletes the cell's tile, if any, and makes the whole cell read as v; nothing outside the grid.
    void SetFlat(int col, int row, TPixel v);
    // Hands a cell's tile over between images without copying its pixels, for operations that
    // rearrange whole tiles: NewTile makes a tile of the cell size, its pixels unset (null when
    // memory runs out); ReleaseTile takes the tile out of a cell inside the grid, which then
    // reads as its flat value (null for a flat cell); AdoptTile makes a tile from either the
    // tile of a cell inside the grid, deleting the one it had.
    static TTile* NewTile();
    TTile* ReleaseTile(int col, int row);
    void AdoptTile(int col, int row, TTile* tile);
    // A tile whose pixels all hold one value becomes that flat value.
    void Optimize(int col, int row);
    // Optimize over the cells of the rectangle aligned to the grid, plus one column and one
    // row of cells beyond it.
    void Optimize(const NRECT* r);

    // Pixels ----------------------------------------------------------------------------
    // Zero outside the image.
    TPixel PixelGet(int x, int y) const;
    // Allocates the cell's tile only when v differs from what the cell reads as.
    void PixelSet(int x, int y, TPixel v);
    // Stores the cell's flat value in *flat and returns the pixel's address in its tile, or
    // null for a flat cell; outside the image *flat is zero and the answer null.
    TPixel* PixelAddress(int x, int y, TPixel* flat) requires(!std::is_same_v<TPixel, TBpp1>);
    // PixelGet with both coordinates wrapped into the image, for repeating patterns.
    TPixel PixelGetLoop(int x, int y) const;

    // Row protocol ----------------------------------------------------------------------
    // Per-thread row buffer number index, allocated on the slot's first use; null when the
    // image has no such slot or no columns, or when memory runs out (the slot then has no rows
    // for this call). Only the slot's own worker may ask, so no two threads allocate one slot.
    TPixel* CacheMT(int index, int y) const;
    // Makes pixels x .. x + w - 1 of row y readable at their own positions in buffer, chunk
    // by chunk; null when nothing could be pushed.
    TPixel* CachePush(TPixel* buffer, int x, int y, int w) const;
    // Writes back every chunk the span touches that holds a non-zero byte or lands on a tile
    // or on a flat value other than the default; true when a chunk was stored. The same span
    // must have been pushed into the buffer, and y must lie inside the image.
    bool CachePop(unsigned char* buffer, int x, int y, int w);
    // CachePop of one chunk (kChunkBytes) into row y of column col's cell, inside the grid:
    // stored when the cell has a tile, its flat value is not the default or the chunk holds a
    // non-zero byte, the tile being allocated then; true when stored.
    bool PopChunk(int col, int y, const unsigned char* chunk);
    // Whether PopChunk would store the chunk.
    bool ChunkKept(int col, int y, const unsigned char* chunk) const;
    // False only when every cell under the span is flat with the default value.
    bool IsLineColored(int x, int y, int w) const;

    // Rectangles and spans on the main row buffer ---------------------------------------
    bool Fill(CFillInfo<TPixel>* info, int x, int y, int w, int h);
    // Blits (sx, sy, w, h) of another image of this type to (dx, dy); the info's row-buffer
    // index and updated rectangle are not used. A blit of an image onto itself is refused.
    bool Blt(CBltInfo<TPixel>* info, int dx, int dy, CImageTile& src, int sx, int sy, int w, int h);
    // The span x1 .. x2 (either order) of row y, blended with FillNormalDA.
    bool DrawXLine(int x1, int x2, int y, TPixel v, Channel opacity);
    // The span raised to at least v (FillMax).
    bool DrawXLineAbove(int x1, int x2, int y, TBpp8 v,
                        uint8_t opacity) requires std::is_same_v<TPixel, TBpp8>;
    // The span between two fractional positions, its end pixels partly covered.
    bool DrawXLineAA(double x1, double x2, int y, TPixel v, uint8_t opacity) requires(
        std::is_same_v<TPixel, TBpp1> || std::is_same_v<TPixel, TBpp8> || std::is_same_v<TPixel, TBpp32>);

    // Copies and extents ----------------------------------------------------------------
    // An independent copy of src; false when this image cannot be sized or a tile cannot be
    // copied (the cells copied so far stay, the others read as their flat values).
    bool Copy(const CImageTile& src);
    // Loads a plain image of the tile format; cells whose pixels are all zero stay flat.
    bool Copy(const TTile* src) requires(std::is_same_v<TPixel, TBpp1> || std::is_same_v<TPixel, TBpp8> ||
                                         std::is_same_v<TPixel, TBpp32>);
    // Writes every cell into dst (already sized), clipped to it.
    void Export(CImage8* dst) const requires std::is_same_v<TPixel, TBpp8>;
    bool CopyTile(int col, int row, const CImageTile& src) { return CopyTile(col, row, src, col, row); }
    // Makes cell (dcol, drow) read exactly as cell (scol, srow) of src; false when its tile
    // cannot be allocated (the cell then reads as the source cell's flat value).
    bool CopyTile(int dcol, int drow, const CImageTile& src, int scol, int srow);
    // Makes every cell the rectangle touches read as the same cell of src, an image of the
    // same size; nothing happens for other sizes or a null rectangle.
    void Sync(const CImageTile& src, const NRECT* rect);
    // Exchanges every cell (tile and flat value) with an image of the same size, so a result
    // built aside replaces this image's pixels only once it is whole; false for other sizes.
    bool SwapCells(CImageTile& other);
    // Exchanges everything, size included, with another image, which cannot fail: a result of
    // another size built aside takes this image's place once it is whole.
    void Swap(CImageTile& other) noexcept;
    // The union of the 128 x 128 squares of every cell with a tile or a non-zero flat value;
    // not cut to the image. The null rectangle when there is none.
    NRECT AllocatedRect() const;
    // AllocatedRect shrunk to the non-zero pixels; {0, 0, 1, 1} when its cells hold only zeros.
    NRECT AllocatedRectDetail() const;

private:
    size_t CellIndex(int col, int row) const { return size_t(row) * size_t(m_cols) + size_t(col); }
    size_t RowBytes() const { return size_t(m_cols) * kChunkBytes; }
    // A tile is one block of kSide rows of kChunkBytes each, starting at its row 0.
    static unsigned char* TileBytes(TTile* tile) { return tile->pixels; }
    static const unsigned char* TileBytes(const TTile* tile) { return tile->pixels; }
    static TPixel ReadPixel(const unsigned char* row, int x);
    static void WritePixel(unsigned char* row, int x, TPixel v);
    static void FillChunk(unsigned char* chunk, size_t bytes, TPixel v);
    static void CopyTilePixels(TTile* to, const TTile* from);
    void DeleteTile(size_t cell);
    void ReleaseThreadCaches();
    // A new row buffer of RowBytes(); null when memory runs out.
    unsigned char* NewRowBuffer() const;
    // The span x1 .. x2 of row y cut to the image, filled with op.
    bool FillSpan(int x1, int x2, int y, TFillOp op, TPixel v, Channel opacity);
    // Runs push, change, pop on the main buffer for the span lo .. lo + n - 1 of row y.
    template <class Change> void EditRow(int lo, int y, int n, Change change);

    int m_width = 0;
    int m_height = 0;
    unsigned char* m_main = nullptr;
    unsigned char** m_threadCaches = nullptr;
    int m_threadCacheCount = 0;
    TTile** m_tiles = nullptr;
    int m_cols = 0;
    int m_rows = 0;
    size_t m_cellCount = 0;
    TPixel* m_flats = nullptr;
    TPixel m_default{};
    // The fourth template parameter only named a value that nothing reads; no field is kept.
};

// The side of every tile of a page's layers and masks, in pixels.
constexpr int kLayerTileSide = 128;
using CImageTile1 = CImageTile<CImage1, kLayerTileSide, TBpp1, TBpp8>;
using CImageTile8 = CImageTile<CImage8, kLayerTileSide, TBpp8, TBpp8>;
using CImageTile16 = CImageTile<CImage16, kLayerTileSide, TBpp16, TBpp16>;
using CImageTile32 = CImageTile<CImage32, kLayerTileSide, TBpp32, TBpp32>;
using CImageTile64 = CImageTile<CImage64, kLayerTileSide, TBpp64, TBpp64>;

extern template class CImageTile<CImage1, kLayerTileSide, TBpp1, TBpp8>;
extern template class CImageTile<CImage8, kLayerTileSide, TBpp8, TBpp8>;
extern template class CImageTile<CImage16, kLayerTileSide, TBpp16, TBpp16>;
extern template class CImageTile<CImage32, kLayerTileSide, TBpp32, TBpp32>;
extern template class CImageTile<CImage64, kLayerTileSide, TBpp64, TBpp64>;

} // namespace kiln

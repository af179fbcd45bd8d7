/*
 * Holds an image as a grid of square cells, each backed either by its own tile or, while m_tiles
 * has null there, by the single value in m_flats. Resize builds the grid and Free returns it to
 * the empty state. Rows are edited through a buffer: MainCache or CacheMT supplies it, CachePush
 * loads the cells a span touches, the caller changes pixels, and CachePop writes the same span
 * back, giving flat cells tiles where needed. Optimize goes the other way and turns uniform tiles
 * back into flat values.
 */
#pragma once
// Member definitions of the tiled image: storage, cells, pixels and the row protocol.
// Included only by image_tile.cpp, which instantiates the five formats.
#include "core/base/mem_fill.h"
#include "core/image/image_malloc.h"
#include "core/image/image_tile.h"
#include "core/image/row_kernels.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace kiln {

#define KILN_TILE_TEMPLATE template <class TTile, int kTileSide, class TPixel, class TFlatSecond>
#define KILN_TILE CImageTile<TTile, kTileSide, TPixel, TFlatSecond>

// --- Storage ------------------------------------------------------------------------------

KILN_TILE_TEMPLATE bool KILN_TILE::Resize(int w, int h) {
    Clear();
    w = std::max(w, 0); // a negative size would make a negative grid
    h = std::max(h, 0);
    if (w == m_width && h == m_height) return true;
    Free();
    // Rounds up, so a partly covered cell still counts: with a side of 128, a width of 129 gives
    // (129 + 127) / 128 = 2 columns. The sum is 64-bit because a width near the int limit would
    // overflow.
    const int cols = int((int64_t{w} + kTileSide - 1) / kTileSide);
    const int rows = int((int64_t{h} + kTileSide - 1) / kTileSide);
    const size_t cells = size_t(cols) * size_t(rows);
    m_width = w;
    m_height = h;
    m_cols = cols;
    m_rows = rows;
    m_cellCount = cells;
    // At least one entry is requested, since calloc may return null for zero bytes and an empty
    // image would then pass for a failed allocation.
    m_tiles = static_cast<TTile**>(std::calloc(std::max<size_t>(cells, 1), sizeof(TTile*)));
    m_flats = static_cast<TPixel*>(std::calloc(std::max<size_t>(cells, 1), sizeof(TPixel)));
    const bool ok = m_tiles && m_flats && AllocateCacheMT(kThreadCaches);
    if (!ok) Free();
    return ok;
}

KILN_TILE_TEMPLATE void KILN_TILE::Fill(TPixel v) {
    for (size_t i = 0; i < m_cellCount; ++i) {
        DeleteTile(i);
        m_flats[i] = v;
    }
}

KILN_TILE_TEMPLATE void KILN_TILE::Free() {
    // m_tiles can be null while m_cellCount is already set, when Resize failed to allocate the
    // table and calls here to clean up.
    for (size_t i = 0; m_tiles && i < m_cellCount; ++i) DeleteTile(i);
    std::free(m_tiles);
    std::free(m_flats);
    std::free(m_main);
    m_tiles = nullptr;
    m_flats = nullptr;
    m_main = nullptr;
    ReleaseThreadCaches();
    // Unsized again, so every member treats each row and cell as outside.
    m_width = m_height = m_cols = m_rows = 0;
    m_cellCount = 0;
}

// Frees the old buffers first, so pointers handed out by CacheMT are dead after this call. A count
// of 0 succeeds and leaves no slots; a negative one fails, also with none.
KILN_TILE_TEMPLATE bool KILN_TILE::AllocateCacheMT(int n) {
    ReleaseThreadCaches();
    if (n <= 0) return n == 0;
    // The slot table is made here, on the owning thread, so that workers allocating their
    // own slots' buffers each write only their own entry.
    m_threadCaches = static_cast<unsigned char**>(std::calloc(size_t(n), sizeof(unsigned char*)));
    if (!m_threadCaches) return false;
    m_threadCacheCount = n;
    return true;
}

KILN_TILE_TEMPLATE unsigned char* KILN_TILE::NewRowBuffer() const {
    if (m_cols <= 0) return nullptr;
    return static_cast<unsigned char*>(NImageMalloc(RowBytes()));
}

// Allocated on first use and kept until Free. It is zeroed just that once, so later it still holds
// whatever row was last worked on. Null when the image has no columns or memory runs out, which
// CachePush accepts.
KILN_TILE_TEMPLATE TPixel* KILN_TILE::MainCache() {
    if (!m_main && (m_main = NewRowBuffer())) NMemSet(m_main, 0, RowBytes());
    return reinterpret_cast<TPixel*>(m_main);
}

KILN_TILE_TEMPLATE void KILN_TILE::ReleaseThreadCaches() {
    for (int i = 0; i < m_threadCacheCount; ++i) std::free(m_threadCaches[i]);
    std::free(m_threadCaches);
    m_threadCaches = nullptr;
    m_threadCacheCount = 0;
}

KILN_TILE_TEMPLATE void KILN_TILE::DeleteTile(size_t cell) {
    delete m_tiles[cell];
    m_tiles[cell] = nullptr;
}

// --- Cells and tiles ----------------------------------------------------------------------

KILN_TILE_TEMPLATE void KILN_TILE::FillChunk(unsigned char* chunk, size_t bytes, TPixel v) {
    FillTileLine(chunk, int(bytes), v);
}

// The caller owns the result and must fill its pixels before they are read.
KILN_TILE_TEMPLATE TTile* KILN_TILE::NewTile() {
    TTile* tile = new (std::nothrow) TTile;
    if (tile && !tile->Resize(kTileSide, kTileSide)) {
        delete tile;
        return nullptr;
    }
    return tile;
}

// Ownership passes to the caller, and the cell reads as its m_flats value from then on. The cell
// must lie in the grid.
KILN_TILE_TEMPLATE TTile* KILN_TILE::ReleaseTile(int col, int row) {
    const size_t cell = CellIndex(col, row);
    TTile* tile = m_tiles[cell];
    m_tiles[cell] = nullptr;
    return tile;
}

// Takes ownership of the tile. Adopting the one already in place must not delete it, hence the
// comparison.
KILN_TILE_TEMPLATE void KILN_TILE::AdoptTile(int col, int row, TTile* tile) {
    const size_t cell = CellIndex(col, row);
    if (m_tiles[cell] != tile) DeleteTile(cell);
    m_tiles[cell] = tile;
}

// The new tile is filled with the cell's flat value before it is installed, so the cell's pixels
// read the same as before. On failure the cell simply stays flat. The cell must lie in the grid.
KILN_TILE_TEMPLATE TTile* KILN_TILE::TileAllocNC(int col, int row) {
    const size_t cell = CellIndex(col, row);
    if (m_tiles[cell]) return m_tiles[cell];
    TTile* tile = NewTile();
    if (!tile) return nullptr;
    FillChunk(TileBytes(tile), kTileBytes, m_flats[cell]);
    m_tiles[cell] = tile;
    return tile;
}

KILN_TILE_TEMPLATE void KILN_TILE::TileAllocPosRect(int x, int y, int w, int h) {
    NRECT r(x, y, w, h);
    r.Align(kTileSide, kTileSide);
    r.Div(kTileSide);
    for (int row = r.y; row < r.y + r.height; ++row)
        for (int col = r.x; col < r.x + r.width; ++col) TileAlloc(col, row);
}

KILN_TILE_TEMPLATE void KILN_TILE::SetFlat(int col, int row, TPixel v) {
    if (!CellInGrid(col, row)) return;
    DeleteTile(CellIndex(col, row));
    m_flats[CellIndex(col, row)] = v;
}

// Pixel values do not change, but a tile found uniform is deleted, so pointers obtained earlier
// from Tile or PixelAddress must not be used afterwards.
KILN_TILE_TEMPLATE void KILN_TILE::Optimize(int col, int row) {
    if (!CellInGrid(col, row)) return;
    const size_t cell = CellIndex(col, row);
    TPixel v{};
    if (m_tiles[cell] && m_tiles[cell]->IsFlat(&v)) {
        DeleteTile(cell);
        m_flats[cell] = v;
    }
}

KILN_TILE_TEMPLATE void KILN_TILE::Optimize(const NRECT* r) {
    if (!r) return;
    NRECT cells = *r;
    cells.Align(kTileSide);
    cells.Div(kTileSide);
    if (cells.width < 0 || cells.height < 0) return;
    // Only the cells of the grid: an absurd rectangle would walk billions of cells.
    const int row1 = std::min(cells.y + cells.height, m_rows - 1),
              col1 = std::min(cells.x + cells.width, m_cols - 1);
    // The end bounds are inclusive, so cells.x = 2 with a width of 0 still visits column 2. A cell
    // visited beyond the rectangle does no harm, as its pixels keep their values.
    for (int row = std::max(cells.y, 0); row <= row1; ++row)
        for (int col = std::max(cells.x, 0); col <= col1; ++col) Optimize(col, row);
}

// --- Pixels -------------------------------------------------------------------------------

KILN_TILE_TEMPLATE TPixel KILN_TILE::ReadPixel(const unsigned char* row, int x) {
    if constexpr (kOneBit)
        return TBpp1{uint8_t((row[x >> 3] >> (x & 7)) & 1)};
    else
        return reinterpret_cast<const TPixel*>(row)[x];
}

KILN_TILE_TEMPLATE void KILN_TILE::WritePixel(unsigned char* row, int x, TPixel v) {
    if constexpr (kOneBit) {
        const unsigned char bit = static_cast<unsigned char>(1u << (x & 7));
        row[x >> 3] = static_cast<unsigned char>((v.v & 1) ? row[x >> 3] | bit : row[x >> 3] & ~bit);
    } else {
        reinterpret_cast<TPixel*>(row)[x] = v;
    }
}

KILN_TILE_TEMPLATE TPixel KILN_TILE::PixelGet(int x, int y) const {
    // The unsigned casts turn negative coordinates into huge values, so one comparison rejects
    // both sides.
    if (unsigned(x) >= unsigned(m_width) || unsigned(y) >= unsigned(m_height)) return TPixel{};
    const size_t cell = CellIndex(x / kTileSide, y / kTileSide);
    if (const TTile* tile = m_tiles[cell])
        return ReadPixel(TileBytes(tile) + size_t(y % kTileSide) * kChunkBytes, x % kTileSide);
    return m_flats[cell];
}

KILN_TILE_TEMPLATE void KILN_TILE::PixelSet(int x, int y, TPixel v) {
    if (unsigned(x) >= unsigned(m_width) || unsigned(y) >= unsigned(m_height)) return;
    // Masked before the comparison below, so that v is matched against the flat value by the same
    // bit WritePixel would store.
    if constexpr (kOneBit) v.v &= 1;
    const int col = x / kTileSide, row = y / kTileSide;
    TTile* tile = m_tiles[CellIndex(col, row)];
    if (!tile) {
        // Writing the value a flat cell already has costs no tile.
        if (v == m_flats[CellIndex(col, row)]) return;
        tile = TileAllocNC(col, row);
        if (!tile) return;
    }
    WritePixel(TileBytes(tile) + size_t(y % kTileSide) * kChunkBytes, x % kTileSide, v);
}

// Gives a pointer only where the cell has a tile. Null with the cell's value in *flat means a flat
// cell; null with a zero value may also mean a point outside. When a pointer is returned, *flat is
// not the pixel's value. One-bit pixels share bytes and so have no address of their own.
KILN_TILE_TEMPLATE TPixel* KILN_TILE::PixelAddress(int x, int y,
                                                   TPixel* flat) requires(!std::is_same_v<TPixel, TBpp1>) {
    *flat = TPixel{};
    if (unsigned(x) >= unsigned(m_width) || unsigned(y) >= unsigned(m_height)) return nullptr;
    const size_t cell = CellIndex(x / kTileSide, y / kTileSide);
    *flat = m_flats[cell];
    if (!m_tiles[cell]) return nullptr;
    return reinterpret_cast<TPixel*>(TileBytes(m_tiles[cell]) + size_t(y % kTileSide) * kChunkBytes) +
           x % kTileSide;
}

KILN_TILE_TEMPLATE TPixel KILN_TILE::PixelGetLoop(int x, int y) const {
    if (m_width <= 0 || m_height <= 0) return TPixel{}; // nothing to wrap into
    // For n = 10, -1 gives (10 - 1) % 10 = 9, and -10 gives (10 - 0) % 10 = 0, which is why the
    // outer remainder is needed. Negating in 64 bits keeps the lowest int from overflowing.
    auto wrap = [](int v, int n) { return v >= 0 ? v % n : (n - (-int64_t{v}) % n) % n; };
    return PixelGet(int(wrap(x, m_width)), int(wrap(y, m_height)));
}

// --- Row protocol -------------------------------------------------------------------------

KILN_TILE_TEMPLATE TPixel* KILN_TILE::CacheMT(int index, int) const {
    if (index < 0 || index >= m_threadCacheCount) return nullptr;
    unsigned char*& buffer = m_threadCaches[index];
    if (!buffer) buffer = NewRowBuffer();
    return reinterpret_cast<TPixel*>(buffer);
}

// Loads whole chunks at their image position, so pixel x of the row is pixel x of the buffer, and
// the result is the buffer's start, not the span's. With a side of 128, x = 100 and w = 60 load
// chunks 0 and 1, since 159 / 128 = 1. Null means nothing was loaded and the buffer must not be
// popped.
KILN_TILE_TEMPLATE TPixel* KILN_TILE::CachePush(TPixel* buffer, int x, int y, int w) const {
    if (!buffer) return nullptr;
    if (x < 0) {
        w += x;
        x = 0;
        if (w <= 0) return nullptr;
    }
    // For x beyond the right edge this makes w zero or negative, which the next line rejects.
    if (int64_t{x} + w >= m_width) w = m_width - x;
    if (w <= 0 || unsigned(y) >= unsigned(m_height)) return nullptr;
    const int first = x / kTileSide;
    const int last = (x + w - 1) / kTileSide;
    const int row = y / kTileSide;
    const size_t tileRow = size_t(y % kTileSide) * kChunkBytes;
    auto* bytes = reinterpret_cast<unsigned char*>(buffer);
    for (int c = first; c <= last; ++c) {
        unsigned char* chunk = bytes + size_t(c) * kChunkBytes;
        if (const TTile* tile = m_tiles[CellIndex(c, row)])
            NMemCpy(chunk, TileBytes(tile) + tileRow, kChunkBytes);
        else
            FillChunk(chunk, kChunkBytes, m_flats[CellIndex(c, row)]);
    }
    return buffer;
}

// Expects the buffer and span given to CachePush. Whole chunks go back, including pixels beside
// the span, so these must hold what the push loaded. True when at least one chunk was stored.
KILN_TILE_TEMPLATE bool KILN_TILE::CachePop(unsigned char* buffer, int x, int y, int w) {
    if (!buffer || unsigned(y) >= unsigned(m_height)) return false;
    // Cut the span on the left exactly as CachePush does: a span entirely left of the image
    // was never pushed, and writing back the buffer's stale chunk 0 would corrupt the image.
    if (x < 0) {
        w += x;
        x = 0;
        if (w <= 0) return false;
    }
    // Only the chunks that hold pixels of the span: the chunk after a span that ends on a cell
    // border is not the span's, and storing it would give a flat cell a tile of its own value.
    if (w <= 0 || x >= m_width) return false;
    const int first = x / kTileSide;
    const int last = int(std::min<int64_t>((int64_t{x} + w - 1) / kTileSide, m_cols - 1));
    bool stored = false;
    for (int c = first; c <= last; ++c) stored |= PopChunk(c, y, buffer + size_t(c) * kChunkBytes);
    return stored;
}

// A cell with a tile, or with a flat value other than m_default, takes every chunk, zeros
// included, or erasing would have no effect. A flat cell at m_default takes a chunk only if some
// word is non-zero, so blank rows allocate nothing. The scan reads four bytes at a time and relies
// on kChunkBytes being a multiple of 4.
KILN_TILE_TEMPLATE bool KILN_TILE::ChunkKept(int col, int y, const unsigned char* chunk) const {
    const size_t cell = CellIndex(col, y / kTileSide);
    bool keep = m_tiles[cell] || !(m_flats[cell] == m_default);
    for (size_t i = 0; !keep && i < kChunkBytes; i += 4) {
        uint32_t word;
        NMemCpy(&word, chunk + i, 4);
        keep = word != 0;
    }
    return keep;
}

// False covers both a chunk not worth storing and a failed allocation; in the second case the
// row's change to this cell is lost.
KILN_TILE_TEMPLATE bool KILN_TILE::PopChunk(int col, int y, const unsigned char* chunk) {
    if (!ChunkKept(col, y, chunk)) return false;
    const int row = y / kTileSide;
    TTile* tile = TileAllocNC(col, row);
    if (!tile) return false;
    NMemCpy(TileBytes(tile) + size_t(y % kTileSide) * kChunkBytes, chunk, kChunkBytes);
    return true;
}

// Answers by cell, not by pixel: a tile anywhere under the span counts as coloured, even if this
// row of it is blank.
KILN_TILE_TEMPLATE bool KILN_TILE::IsLineColored(int x, int y, int w) const {
    if (unsigned(y) >= unsigned(m_height) || int64_t{x} + w <= 0 || x >= m_width) return false;
    const int first = x < 0 ? 0 : x / kTileSide;
    const int last = int(std::min<int64_t>((int64_t{x} + w - 1) / kTileSide, m_cols - 1));
    const int row = y / kTileSide;
    for (int c = first; c <= last; ++c) {
        const size_t cell = CellIndex(c, row);
        if (m_tiles[cell] || !(m_flats[cell] == m_default)) return true;
    }
    return false;
}

} // namespace kiln

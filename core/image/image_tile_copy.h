#pragma once
// Member definitions of the tiled image: whole-image and cell copies, synchronisation and the
// extent queries. Included only by image_tile.cpp, which instantiates the five formats.
#include "core/image/blt_rows.h"
#include "core/image/image_tile_storage.h"

namespace kiln {

// The cell's tile for a copy that overwrites it whole: a new one is left unfilled. Null outside
// the grid or when memory runs out.
template <class Image> auto* TileToOverwrite(Image& image, int col, int row) {
    auto* tile = image.Tile(col, row);
    if (!tile && image.CellInGrid(col, row) && (tile = Image::NewTile())) image.AdoptTile(col, row, tile);
    return tile;
}

KILN_TILE_TEMPLATE bool KILN_TILE::Copy(const CImageTile& src) {
    if (&src == this) return true;
    // An image of the same size keeps its tiles for the copy to overwrite, each cell made
    // wholly the source's: a copy taken again and again (the one a stroke starts from) would
    // otherwise free and allocate a page of tiles each time.
    if ((m_width != src.m_width || m_height != src.m_height) && !Resize(src.m_width, src.m_height))
        return false;
    bool whole = true;
    for (int row = 0; row < m_rows; ++row)
        for (int col = 0; col < m_cols; ++col) whole = CopyTile(col, row, src) && whole;
    return whole;
}

KILN_TILE_TEMPLATE bool KILN_TILE::Copy(const TTile* src) requires(std::is_same_v<TPixel, TBpp1> ||
                                                                   std::is_same_v<TPixel, TBpp8> ||
                                                                   std::is_same_v<TPixel, TBpp32>) {
    if (!Resize(ImageClipSize(*src).w, ImageClipSize(*src).h)) return false;
    // OR onto a row of zeros leaves exactly the source pixels, and the write-back stores a
    // chunk only once it holds a non-zero pixel.
    CBltInfo<TPixel> info;
    info.op = BltOr;
    for (int y = 0; y < m_height; ++y) {
        EditRow(0, y, m_width,
                [&](TPixel* buffer) { kiln::Blt(&info, src->CacheMT(0, y), 0, buffer, 0, m_width); });
    }
    return true;
}

KILN_TILE_TEMPLATE void KILN_TILE::Export(CImage8* dst) const requires std::is_same_v<TPixel, TBpp8> {
    // clang 14 compiles a constrained member for every format of an explicit instantiation.
    if constexpr (std::is_same_v<TPixel, TBpp8>) {
        for (int row = 0; row < m_rows; ++row) {
            for (int col = 0; col < m_cols; ++col) {
                const int x = col * kTileSide, y = row * kTileSide;
                if (const TTile* tile = m_tiles[CellIndex(col, row)])
                    dst->Blt(x, y, tile);
                else
                    dst->Fill(x, y, kTileSide, kTileSide, m_flats[CellIndex(col, row)]);
            }
        }
    }
}

KILN_TILE_TEMPLATE void KILN_TILE::CopyTilePixels(TTile* to, const TTile* from) {
    if (to != from) NMemCpy(TileBytes(to), TileBytes(from), kTileBytes); // a cell copied onto itself
}

KILN_TILE_TEMPLATE bool KILN_TILE::CopyTile(int dcol, int drow, const CImageTile& src, int scol, int srow) {
    const TPixel v = src.Flat(scol, srow);
    const TTile* from = src.Tile(scol, srow);
    if (!CellInGrid(dcol, drow)) return true;
    if (from) {
        if (TTile* to = TileToOverwrite(*this, dcol, drow)) {
            CopyTilePixels(to, from);
        } else {
            SetFlat(dcol, drow, v);
            return false;
        }
    }
    m_flats[CellIndex(dcol, drow)] = v;
    if (!from) DeleteTile(CellIndex(dcol, drow));
    return true;
}

KILN_TILE_TEMPLATE void KILN_TILE::Sync(const CImageTile& src, const NRECT* rect) {
    if (!rect || rect->IsNull() || m_width != src.m_width || m_height != src.m_height) return;
    NRECT r; // clipped first: an absurd rectangle would walk billions of cells
    r.GetAnd(*rect, NRECT(0, 0, m_width, m_height));
    if (r.IsNull()) return;
    r.Align(kTileSide, kTileSide);
    if (r.height < kTileSide || r.width < kTileSide) return;
    const int col0 = r.x / kTileSide, row0 = r.y / kTileSide;
    for (int row = row0; row < row0 + r.height / kTileSide; ++row) {
        for (int col = col0; col < col0 + r.width / kTileSide; ++col) {
            if (const TTile* from = src.Tile(col, row)) {
                if (TTile* to = TileToOverwrite(*this, col, row)) CopyTilePixels(to, from);
            } else if (CellInGrid(col, row)) {
                DeleteTile(CellIndex(col, row));
                m_flats[CellIndex(col, row)] = src.Flat(col, row);
            }
        }
    }
}

KILN_TILE_TEMPLATE bool KILN_TILE::SwapCells(CImageTile& other) {
    if (m_width != other.m_width || m_height != other.m_height) return false;
    for (size_t i = 0; i < m_cellCount; ++i) {
        std::swap(m_tiles[i], other.m_tiles[i]);
        std::swap(m_flats[i], other.m_flats[i]);
    }
    return true;
}

KILN_TILE_TEMPLATE void KILN_TILE::Swap(CImageTile& other) noexcept {
    std::swap(m_width, other.m_width);
    std::swap(m_height, other.m_height);
    std::swap(m_main, other.m_main);
    std::swap(m_threadCaches, other.m_threadCaches);
    std::swap(m_threadCacheCount, other.m_threadCacheCount);
    std::swap(m_tiles, other.m_tiles);
    std::swap(m_cols, other.m_cols);
    std::swap(m_rows, other.m_rows);
    std::swap(m_cellCount, other.m_cellCount);
    std::swap(m_flats, other.m_flats);
    std::swap(m_default, other.m_default);
}

KILN_TILE_TEMPLATE NRECT KILN_TILE::AllocatedRect() const {
    NRECT r;
    for (int row = 0; row < m_rows; ++row)
        for (int col = 0; col < m_cols; ++col)
            if (m_tiles[CellIndex(col, row)] || !(m_flats[CellIndex(col, row)] == TPixel{}))
                r.Add(NRECT(col * kTileSide, row * kTileSide, kTileSide, kTileSide));
    return r;
}

KILN_TILE_TEMPLATE NRECT KILN_TILE::AllocatedRectDetail() const {
    const NRECT a = AllocatedRect();
    if (a.IsNull()) return a;
    // The part of a that lies in the image; pixels beyond it are passed over.
    const int x0 = a.x, y0 = a.y;
    const int x1 = int(std::min<int64_t>(a.Right(), m_width)) - 1;
    const int y1 = int(std::min<int64_t>(a.Bottom(), m_height)) - 1;
    auto set = [&](int x, int y) { return !(PixelGet(x, y) == TPixel{}); };
    auto rowHasSet = [&](int y) {
        for (int x = x0; x <= x1; ++x)
            if (set(x, y)) return true;
        return false;
    };
    auto colHasSet = [&](int x) {
        for (int y = y0; y <= y1; ++y)
            if (set(x, y)) return true;
        return false;
    };
    int top = 0, bottom = 0, left = 0, right = 0;
    for (int y = y0; y <= y1; ++y)
        if (rowHasSet(y)) {
            top = y;
            break;
        }
    for (int y = y1; y >= y0; --y)
        if (rowHasSet(y)) {
            bottom = y;
            break;
        }
    for (int x = x0; x <= x1; ++x)
        if (colHasSet(x)) {
            left = x;
            break;
        }
    for (int x = x1; x >= x0; --x)
        if (colHasSet(x)) {
            right = x;
            break;
        }
    return NRECT(left, top, right - left + 1, bottom - top + 1);
}

} // namespace kiln

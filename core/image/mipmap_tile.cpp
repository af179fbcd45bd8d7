#include "core/image/mipmap_tile.h"

#include "core/image/mipmap_blt.h"

namespace kiln {

namespace {

void BltMipmap(const TBpp32* src, TBpp32* dst, TBpp32 flat) {
    BltMipmap32(src, dst, flat);
}
void BltMipmap(const TBpp8* src, TBpp8* dst, TBpp8 flat) {
    BltMipmap8(src, dst, flat);
}

template <class Tile> void UpdateFast(Tile* const* level, int x, int y, int w, int h) {
    using Pixel = typename Tile::PixelType;
    for (int k = 0; k < kMipmapLevels; ++k) {
        Tile *src = level[k], *dst = level[k + 1];
        if (!src || !dst) return;
        NRECT cells(x, y, w, h);
        cells.Align(1 << k);
        cells.Div(1 << k);
        cells.Align(128);
        cells.Div(128);
        for (int r = cells.y; r < cells.Bottom(); ++r)
            for (int c = cells.x; c < cells.Right(); ++c) {
                Pixel flat{}, below{};
                const Pixel* a = src->PixelAddress(128 * c, 128 * r, &flat);
                if (!a && flat == Pixel{} && !dst->PixelAddress(64 * c, 64 * r, &below)) continue;
                auto* d = dst->TileAlloc(c / 2, r / 2);
                if (!d) continue;
                BltMipmap(a, d->PixelAddress(64 * (c % 2), 64 * (r % 2)), flat);
            }
    }
}

// Reduces a whole source tile, or the flat value when there is none, into a quarter.
void BltQuarter(const CImage8* t, TBpp8* quarter, TBpp8 flat) {
    BltMipmap8(t ? t->PixelAddress(0, 0) : nullptr, quarter, flat);
}
void BltQuarter(const CImage1* t, TBpp8* quarter, TBpp8 flat) {
    BltMipmap1(t ? t->PixelAddress(0, 0) : nullptr, quarter, flat);
}

// Builds level k + 1 from level k cell by cell; loopTiles: only source tiles count, a flat
// source quarter becomes zero.
template <class Src> void RebuildByCells(CImageTile8* dst, const Src* src, bool loopTiles) {
    for (int m = 0; m < dst->Rows(); ++m)
        for (int l = 0; l < dst->Cols(); ++l) {
            bool any = false;
            for (int q = 0; q < 4; ++q) {
                const int c = 2 * l + (q & 1), r = 2 * m + (q >> 1);
                any = any || src->Tile(c, r) ||
                      (!loopTiles && mipmap_detail::LevelValue(src->Flat(c, r)).v != 0);
            }
            if (!any) continue; // the level was emptied by its resize
            CImage8* d = dst->TileAlloc(l, m);
            if (!d) continue;
            for (int q = 0; q < 4; ++q) {
                const int c = 2 * l + (q & 1), r = 2 * m + (q >> 1);
                const TBpp8 flat = loopTiles ? TBpp8{0} : mipmap_detail::LevelValue(src->Flat(c, r));
                BltQuarter(src->Tile(c, r), d->PixelAddress(64 * (q & 1), 64 * (q >> 1)), flat);
            }
        }
}

// Levels from + 1 .. 7 from the levels above: cell by cell where the source is at least
// 128 x 128, else whole-level.
void RebuildLevels(CImageTile8* const* level, int from, bool loopTiles) {
    for (int k = from; k < kMipmapLevels; ++k) {
        CImageTile8 *src = level[k], *dst = level[k + 1];
        if (!src || !dst) continue;
        if (src->Width() >= 128 && src->Height() >= 128)
            RebuildByCells(dst, src, loopTiles);
        else
            mipmap_detail::ReduceLevel(dst, src);
    }
}

} // namespace

void UpdateMipmapFast(CMipmapTile<CImageTile32, kMipmapLevels>& m, int x, int y, int w, int h) {
    UpdateFast(m.m_level, x, y, w, h);
}

void UpdateMipmapFast(CMipmapTile<CImageTile8, kMipmapLevels>& m, int x, int y, int w, int h) {
    UpdateFast(m.m_level, x, y, w, h);
}

void UpdateMipmapFast(CMipmapTile<CImageTile8, kMipmapLevels>& m) {
    if (!m.m_level[0]) return;
    m.Resize();
    RebuildLevels(m.m_level, 0, false);
}

void UpdateMipmapFast(CMipmapTileLoop<CImageTile8, kMipmapLevels>& m) {
    if (!m.m_level[0]) return;
    m.Resize();
    RebuildLevels(m.m_level, 0, true);
}

void UpdateMipmapFast(CMipmapTile2<CImageTile1, CImageTile8, kMipmapLevels>& m) {
    if (!m.Level0()) return;
    m.Resize();
    // Level 1 comes from the bits cell by cell at any size.
    if (m.m_level[1]) RebuildByCells(m.m_level[1], m.Level0(), false);
    RebuildLevels(m.m_level, 1, false);
}

} // namespace kiln

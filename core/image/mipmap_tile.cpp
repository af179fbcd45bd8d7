#include "core/image/mipmap_tile.h"

#include "core/image/mipmap_blt.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace kiln {

namespace {

void BltMipmap(const TBpp32* src, TBpp32* dst, TBpp32 flat, int x0, int y0, int x1, int y1) {
    BltMipmap32(src, dst, flat, x0, y0, x1, y1);
}
void BltMipmap(const TBpp8* src, TBpp8* dst, TBpp8 flat, int x0, int y0, int x1, int y1) {
    BltMipmap8(src, dst, flat, x0, y0, x1, y1);
}

// One source cell's reduction into its quarter of a tile of the level below.
template <class Pixel> struct TQuarterJob {
    const Pixel* src;
    Pixel* dst;
    Pixel flat;
    int x0, y0, x1, y1;
};

// Each level reduces only the 2 x 2 blocks under the change, not the whole cells it touches:
// a brush segment changes a few hundred pixels of cells of 16,384, and this runs after every
// segment. The levels were whole reductions before the change, so the blocks outside it keep
// their values. A wide brush changes dozens of cells at once: their quarters are disjoint, so
// once every tile they land in is allocated here, the reductions share out over the pool.
template <class Tile> void UpdateFast(Tile* const* level, int x, int y, int w, int h) {
    using Pixel = typename Tile::PixelType;
    if (w <= 0 || h <= 0) return;
    // Pixels left of or above the image do not exist.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = int(std::min<int64_t>(int64_t(x) + w, INT32_MAX)),
        y1 = int(std::min<int64_t>(int64_t(y) + h, INT32_MAX));
    std::vector<TQuarterJob<Pixel>> jobs;
    for (int k = 0; k < kMipmapLevels && x0 < x1 && y0 < y1; ++k) {
        Tile *src = level[k], *dst = level[k + 1];
        if (!src || !dst) return;
        // The changed blocks, in pixels of the level below.
        const int dx0 = x0 / 2, dy0 = y0 / 2, dx1 = x1 / 2 + x1 % 2, dy1 = y1 / 2 + y1 % 2;
        // Cells past the level's grid hold nothing: a huge rectangle must not walk them.
        const int rLast = std::min((y1 - 1) / 128, src->Rows() - 1),
                  cLast = std::min((x1 - 1) / 128, src->Cols() - 1);
        jobs.clear();
        for (int r = y0 / 128; r <= rLast; ++r)
            for (int c = x0 / 128; c <= cLast; ++c) {
                Pixel flat{}, below{};
                const Pixel* a = src->PixelAddress(128 * c, 128 * r, &flat);
                if (!a && flat == Pixel{} && !dst->PixelAddress(64 * c, 64 * r, &below)) continue;
                auto* d = dst->TileAlloc(c / 2, r / 2);
                if (!d) continue;
                jobs.push_back({a, d->PixelAddress(64 * (c % 2), 64 * (r % 2)), flat,
                                std::max(dx0 - 64 * c, 0), std::max(dy0 - 64 * r, 0),
                                std::min(dx1 - 64 * c, 64), std::min(dy1 - 64 * r, 64)});
            }
        RunLanes(
            jobs.size(),
            [&](size_t i, int) {
                const TQuarterJob<Pixel>& j = jobs[i];
                BltMipmap(j.src, j.dst, j.flat, j.x0, j.y0, j.x1, j.y1);
            },
            kParallelBatchSize);
        x0 = dx0;
        y0 = dy0;
        x1 = dx1;
        y1 = dy1;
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

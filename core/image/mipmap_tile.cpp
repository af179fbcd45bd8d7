#include "core/image/mipmap_tile.h"

#include "core/image/mipmap_blt.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <tuple>
#include <vector>

namespace kiln {

namespace {

void BltMipmap(const TBpp32* src, TBpp32* dst, TBpp32 flat, int x0, int y0, int x1, int y1) {
    BltMipmap32(src, dst, flat, x0, y0, x1, y1);
}
void BltMipmap(const TBpp8* src, TBpp8* dst, TBpp8 flat, int x0, int y0, int x1, int y1) {
    BltMipmap8(src, dst, flat, x0, y0, x1, y1);
}

// One source cell's reduction into its quarter of a tile of the level below: the blocks from
// (x0, y0) up to (x1, y1), in quarter pixels.
template <class Pixel> struct TQuarterJob {
    int col, row;
    int x0, y0, x1, y1;
    const Pixel* src = nullptr;
    Pixel* dst = nullptr;
    Pixel flat{};
};

// A changed rectangle, its far edges exclusive, in pixels of one level.
struct TSpan {
    int x0, y0, x1, y1;
};

// Each level reduces only the 2 x 2 blocks under the changes, not the whole cells they touch:
// a brush segment changes a few hundred pixels of cells of 16,384, and this runs after every
// segment. The levels were whole reductions before the change, so the blocks outside it keep
// their values. A wide brush changes dozens of cells at once: level by level, the blocks of
// every change in one source cell are gathered into one job (recomputing a block between two
// changes gives its value again), so no two jobs share a quarter, and once every tile they
// land in is allocated here, the jobs share out over the pool.
template <class Tile> void UpdateFast(Tile* const* level, const std::vector<NRECT>& rects) {
    using Pixel = typename Tile::PixelType;
    std::vector<TSpan> spans;
    for (const NRECT& r : rects) {
        if (r.width <= 0 || r.height <= 0) continue;
        // Pixels left of or above the image do not exist.
        spans.push_back({std::max(r.x, 0), std::max(r.y, 0), int(std::min<int64_t>(r.Right(), INT32_MAX)),
                         int(std::min<int64_t>(r.Bottom(), INT32_MAX))});
    }
    std::vector<TQuarterJob<Pixel>> jobs;
    for (int k = 0; k < kMipmapLevels; ++k) {
        Tile *src = level[k], *dst = level[k + 1];
        if (!src || !dst) return;
        jobs.clear();
        for (TSpan& s : spans) {
            if (s.x0 >= s.x1 || s.y0 >= s.y1) continue;
            // The changed blocks, in pixels of the level below.
            const TSpan d{s.x0 / 2, s.y0 / 2, s.x1 / 2 + s.x1 % 2, s.y1 / 2 + s.y1 % 2};
            // Cells past the level's grid hold nothing: a huge rectangle must not walk them.
            const int rLast = std::min((s.y1 - 1) / 128, src->Rows() - 1),
                      cLast = std::min((s.x1 - 1) / 128, src->Cols() - 1);
            for (int r = s.y0 / 128; r <= rLast; ++r)
                for (int c = s.x0 / 128; c <= cLast; ++c)
                    jobs.push_back({c, r, std::max(d.x0 - 64 * c, 0), std::max(d.y0 - 64 * r, 0),
                                    std::min(d.x1 - 64 * c, 64), std::min(d.y1 - 64 * r, 64)});
            s = d;
        }
        std::sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) {
            return std::tie(a.row, a.col) < std::tie(b.row, b.col);
        });
        size_t kept = 0;
        for (size_t i = 0; i < jobs.size(); ++i) {
            TQuarterJob<Pixel>& j = jobs[i];
            if (kept > 0 && jobs[kept - 1].col == j.col && jobs[kept - 1].row == j.row) {
                TQuarterJob<Pixel>& into = jobs[kept - 1];
                into.x0 = std::min(into.x0, j.x0), into.y0 = std::min(into.y0, j.y0);
                into.x1 = std::max(into.x1, j.x1), into.y1 = std::max(into.y1, j.y1);
                continue;
            }
            jobs[kept++] = j;
        }
        jobs.resize(kept);
        kept = 0;
        for (TQuarterJob<Pixel>& j : jobs) {
            Pixel below{};
            j.src = src->PixelAddress(128 * j.col, 128 * j.row, &j.flat);
            if (!j.src && j.flat == Pixel{} && !dst->PixelAddress(64 * j.col, 64 * j.row, &below)) continue;
            auto* tile = dst->TileAlloc(j.col / 2, j.row / 2);
            if (!tile) continue;
            j.dst = tile->PixelAddress(64 * (j.col % 2), 64 * (j.row % 2));
            jobs[kept++] = j;
        }
        jobs.resize(kept);
        RunLanes(
            jobs.size(),
            [&](size_t i, int) {
                const TQuarterJob<Pixel>& j = jobs[i];
                BltMipmap(j.src, j.dst, j.flat, j.x0, j.y0, j.x1, j.y1);
            },
            kParallelBatchSize);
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
    UpdateFast(m.m_level, {NRECT(x, y, w, h)});
}

void UpdateMipmapFast(CMipmapTile<CImageTile8, kMipmapLevels>& m, int x, int y, int w, int h) {
    UpdateFast(m.m_level, {NRECT(x, y, w, h)});
}

void UpdateMipmapFast(CMipmapTile<CImageTile32, kMipmapLevels>& m, const std::vector<NRECT>& rects) {
    UpdateFast(m.m_level, rects);
}

void UpdateMipmapFast(CMipmapTile<CImageTile8, kMipmapLevels>& m, const std::vector<NRECT>& rects) {
    UpdateFast(m.m_level, rects);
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

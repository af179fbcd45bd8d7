#pragma once
// The rectangle blit of BltTileRows between two tiled images with one cell side, its
// destination cell rows shared out over the worker pool: a page-sized blit (merging a layer
// down) is a pass over memory that one processor leaves half idle. Each cell row is one
// worker's alone and the source is only read, so no two workers touch one cell. A flat
// destination cell that the blit gives pixels gets a tile whose rows are each written once,
// straight after their blend, instead of a tile filled with the flat value first and then
// overwritten: the fill was a second pass over every new tile. Pixels, tiles and flat cells come
// out as on BltTileRows.
#include "core/base/parallel_lanes.h"
#include "core/image/blt_tile_rows.h"
#include "core/image/image_malloc.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace kiln {

namespace blt_tile_parallel_detail {

template <class Dst> void FillTileRows(unsigned char* tile, int from, int to, typename Dst::PixelType v) {
    for (int r = from; r < to; ++r)
        FillTileLine(tile + size_t(r) * Dst::kChunkBytes, int(Dst::kChunkBytes), v);
}

// The picked rows (ascending, of cell row m) blended into flat cell (c, m), which gets a tile
// from the first row whose chunk CachePop would store; rows before it and rows the blit passes
// over read as the flat value.
template <class Dst, class Src>
void BltFlatCell(const CBltInfo<typename Dst::PixelType>* info, Dst& dst, int c, int m, const int* rows,
                 int count, const Src& src, const TClipBltInfo& clip, TFlatSourceChunk<Src>& srcFlat) {
    constexpr int kSide = Dst::kSide;
    const auto flat = dst.Flat(c, m);
    alignas(8) unsigned char scratch[Dst::kChunkBytes];
    typename Dst::TileType* tile = nullptr;
    int next = 0; // the first tile row not yet written
    for (int i = 0; i < count; ++i) {
        const int y = rows[i], r = y % kSide, ys = clip.sy + (y - clip.dy);
        if (!tile) {
            FillTileLine(scratch, int(Dst::kChunkBytes), flat);
            BlendTileChunk<Dst>(info, scratch, c, src, clip, ys, srcFlat);
            if (!dst.ChunkKept(c, y, scratch)) continue;
            // A failed allocation is seen by the caller's allocation watch.
            if (!(tile = Dst::NewTile())) return;
            FillTileRows<Dst>(tile->pixels, 0, r, flat);
            std::memcpy(tile->pixels + size_t(r) * Dst::kChunkBytes, scratch, Dst::kChunkBytes);
        } else {
            FillTileRows<Dst>(tile->pixels, next, r + 1, flat);
            BlendTileChunk<Dst>(info, tile->pixels + size_t(r) * Dst::kChunkBytes, c, src, clip, ys, srcFlat);
        }
        next = r + 1;
    }
    if (!tile) return;
    FillTileRows<Dst>(tile->pixels, next, kSide, flat);
    dst.AdoptTile(c, m, tile);
}

// The blit on the clipped rectangle, passing over the destination cells for which
// left(c, m) answers true.
template <class Dst, class Src, class Left>
void BltTileCells(const CBltInfo<typename Dst::PixelType>* info, Dst& dst, const Src& src,
                  const TClipBltInfo& clip, Left left) {
    constexpr int kSide = Dst::kSide;
    const bool skipable = SkipableOp(info->op);
    const int firstRow = clip.dy / kSide, lastRow = (clip.dy + clip.h - 1) / kSide;
    const int firstCol = clip.dx / kSide, lastCol = (clip.dx + clip.w - 1) / kSide;
    RunLanes(size_t(lastRow - firstRow + 1), [&](size_t i, int) {
        const int m = firstRow + int(i);
        int rows[kSide];
        int count = 0;
        for (int y = std::max(clip.dy, m * kSide), end = std::min(clip.dy + clip.h, (m + 1) * kSide); y < end;
             ++y)
            if (!skipable || src.IsLineColored(clip.sx, clip.sy + (y - clip.dy), clip.w)) rows[count++] = y;
        if (count == 0) return;
        TFlatSourceChunk<Src> srcFlat;
        for (int c = firstCol; c <= lastCol; ++c) {
            if (left(c, m)) continue;
            if (!dst.Tile(c, m)) {
                blt_tile_parallel_detail::BltFlatCell(info, dst, c, m, rows, count, src, clip, srcFlat);
                continue;
            }
            for (int k = 0; k < count; ++k)
                BltTileChunk(info, dst, c, rows[k], src, clip, clip.sy + rows[k] - clip.dy, srcFlat);
        }
    });
}

// Flat cell (c, m) of dst blended with the source tile aligned under it, in that tile, which
// then moves to dst: every row of the cell is in the blit and the source row is read before its
// result is stored over it. A cell whose rows CachePop would all pass over stays flat. True when
// the cell's pixels came out as the source's.
template <class Tile>
bool BlendFlatCellInSource(const CBltInfo<typename Tile::PixelType>* info, Tile& dst, int c, int m, Tile& src,
                           int sc, int sm) {
    using Pixel = typename Tile::PixelType;
    const Pixel flat = dst.Flat(c, m);
    typename Tile::TileType* tile = src.Tile(sc, sm);
    alignas(8) unsigned char scratch[Tile::kChunkBytes];
    bool kept = false, same = true;
    for (int r = 0; r < Tile::kSide; ++r) {
        unsigned char* row = tile->pixels + size_t(r) * Tile::kChunkBytes;
        FillTileLine(scratch, int(Tile::kChunkBytes), flat);
        Blt(info, reinterpret_cast<const Pixel*>(row), 0, reinterpret_cast<Pixel*>(scratch), 0, Tile::kSide);
        kept = kept || dst.ChunkKept(c, m * Tile::kSide + r, scratch);
        same = same && std::memcmp(row, scratch, Tile::kChunkBytes) == 0;
        std::memcpy(row, scratch, Tile::kChunkBytes);
    }
    if (kept) dst.AdoptTile(c, m, src.ReleaseTile(sc, sm));
    return same;
}

} // namespace blt_tile_parallel_detail

// BltTileRows without the per-row callback; false when clipping leaves nothing.
template <class Dst, class Src>
requires TileRowsPair<Dst, Src>
bool BltTileRowsParallel(const CBltInfo<typename Dst::PixelType>* info, Dst& dst, int dx, int dy,
                         const Src& src, int sx, int sy, int w, int h) {
    TClipBltInfo clip{sx, sy, w, h, dx, dy};
    if (!ClipBltInfo(ImageClipSize(src), ImageClipSize(dst), clip)) return false;
    blt_tile_parallel_detail::BltTileCells(info, dst, src, clip, [](int, int) { return false; });
    return true;
}

// The whole of src blitted with its top-left at (dx, dy), for a source dropped afterwards: a
// flat destination cell lying wholly in the blit over a source tile aligned with it takes that
// tile, blended in place, rather than a new one, for a page of fresh tiles costs the system
// more to map than the blend. Those cells are done last, after everything that can fail, so
// that src is changed only once the blit has succeeded; false, src as it was, when clipping
// leaves nothing or memory ran out (seen by the caller's allocation watch). When sameAsSource
// is given, it gets one entry per cell of dst, non-zero for the cells whose pixels came out as
// the source's (only cells that took a source tile are looked at).
template <class Tile>
bool BltTileRowsConsuming(const CBltInfo<typename Tile::PixelType>* info, Tile& dst, int dx, int dy,
                          Tile& src, std::vector<uint8_t>* sameAsSource = nullptr) {
    constexpr int kSide = Tile::kSide;
    TClipBltInfo clip{0, 0, src.Width(), src.Height(), dx, dy};
    if (!ClipBltInfo(ImageClipSize(src), ImageClipSize(dst), clip)) return false;
    const bool aligned = dx % kSide == 0 && dy % kSide == 0;
    auto takesSourceTile = [&](int c, int m) {
        return aligned && !dst.Tile(c, m) && c * kSide >= clip.dx && (c + 1) * kSide <= clip.dx + clip.w &&
               m * kSide >= clip.dy && (m + 1) * kSide <= clip.dy + clip.h &&
               src.Tile(c - dx / kSide, m - dy / kSide);
    };
    const CAllocationWatch watch;
    blt_tile_parallel_detail::BltTileCells(info, dst, src, clip, takesSourceTile);
    if (watch.Failed()) return false;
    if (sameAsSource) sameAsSource->assign(size_t(dst.Cols()) * size_t(dst.Rows()), 0);
    const int firstRow = clip.dy / kSide, lastRow = (clip.dy + clip.h - 1) / kSide;
    const int firstCol = clip.dx / kSide, lastCol = (clip.dx + clip.w - 1) / kSide;
    RunLanes(size_t(lastRow - firstRow + 1), [&](size_t i, int) {
        const int m = firstRow + int(i);
        for (int c = firstCol; c <= lastCol; ++c)
            if (takesSourceTile(c, m) &&
                blt_tile_parallel_detail::BlendFlatCellInSource(info, dst, c, m, src, c - dx / kSide,
                                                                m - dy / kSide) &&
                sameAsSource)
                (*sameAsSource)[size_t(m) * size_t(dst.Cols()) + size_t(c)] = 1;
    });
    return true;
}

} // namespace kiln

#pragma once
// The rows of a rectangle blit between two tiled images with one cell side, run without row
// buffers: each chunk of a destination row is blended in place in its tile row by the row
// kernel, straight from the source tile rows under it (two pieces where the grids are not
// aligned). A flat chunk is spread into a chunk-sized scratch on the stack (a source's is kept
// while its value repeats), and a flat destination chunk is then stored as CachePop stores it,
// so pixels and tiles come out as on the row-buffer path. The rows of one cell row are blended
// cell by cell, each tile from top to bottom, so that memory is read in order rather than in
// pieces of every tile of the row. Workers on disjoint rows may run it at once: a tile is
// allocated only for a flat destination chunk, which a caller that allocated every tile
// beforehand never has.
#include "core/image/blt_info.h"
#include "core/image/blt_rows.h"
#include "core/image/row_kernels.h"

#include <algorithm>

namespace kiln {

template <class Image>
concept TileRowImage = requires(const Image& img) {
    img.TileRowNC(0, 0);
};

template <class Dst, class Src>
concept TileRowsPair = TileRowImage<Dst> && TileRowImage<Src> && Dst::kSide == Src::kSide;

// A source chunk read as its cell's flat value, kept spread while the value repeats: a copy
// from a flat cell then costs one pass over the destination rather than two.
template <class Src> struct TFlatSourceChunk {
    alignas(8) unsigned char bytes[Src::kChunkBytes];
    typename Src::PixelType value{};
    bool filled = false;

    const unsigned char* Spread(typename Src::PixelType v) {
        if (!filled || !(v == value)) FillTileLine(bytes, int(Src::kChunkBytes), v);
        value = v;
        filled = true;
        return bytes;
    }
};

// Blends the part of the clipped span that falls in destination column c into out, that
// column's chunk of the row whose source row is ys.
template <class Dst, class Src>
void BlendTileChunk(const CBltInfo<typename Dst::PixelType>* info, unsigned char* out, int c, const Src& src,
                    const TClipBltInfo& clip, int ys, TFlatSourceChunk<Src>& srcFlat) {
    using DP = typename Dst::PixelType;
    using SP = typename Src::PixelType;
    constexpr int kSide = Dst::kSide;
    const int c0 = c * kSide;
    for (int x = std::max(clip.dx, c0), end = std::min(clip.dx + clip.w, c0 + kSide); x < end;) {
        const int xs = clip.sx + (x - clip.dx), sc = xs / kSide, s0 = sc * kSide;
        const int n = std::min(end - x, s0 + kSide - xs);
        const unsigned char* in = src.TileRowNC(sc, ys);
        if (!in) in = srcFlat.Spread(src.Flat(sc, ys / kSide));
        Blt(info, reinterpret_cast<const SP*>(in), xs - s0, reinterpret_cast<DP*>(out), x - c0, n);
        x += n;
    }
}

// Blends the part of the clipped span that falls in destination column c on row y.
template <class Dst, class Src>
void BltTileChunk(const CBltInfo<typename Dst::PixelType>* info, Dst& dst, int c, int y, const Src& src,
                  const TClipBltInfo& clip, int ys, TFlatSourceChunk<Src>& srcFlat) {
    alignas(8) unsigned char dstFlat[Dst::kChunkBytes];
    unsigned char* out = dst.TileRowNC(c, y);
    if (!out) FillTileLine(dstFlat, int(Dst::kChunkBytes), dst.Flat(c, y / Dst::kSide));
    BlendTileChunk<Dst>(info, out ? out : dstFlat, c, src, clip, ys, srcFlat);
    if (!out) dst.PopChunk(c, y, dstFlat);
}

// The rectangle blit on the rows ForEachBltRow picks; rowWritten(y, clip) runs for each of them.
template <class Dst, class Src, class RowWritten>
requires TileRowsPair<Dst, Src>
bool BltTileRows(const CBltInfo<typename Dst::PixelType>* info, Dst& dst, int dx, int dy, const Src& src,
                 int sx, int sy, int w, int h, RowWritten rowWritten) {
    constexpr int kSide = Dst::kSide;
    TClipBltInfo clip{};
    int rows[kSide]; // the picked rows of one destination cell row
    int count = 0;
    TFlatSourceChunk<Src> srcFlat;
    auto blendBand = [&] {
        const int last = (clip.dx + clip.w - 1) / kSide;
        for (int c = clip.dx / kSide; c <= last; ++c)
            for (int i = 0; i < count; ++i)
                BltTileChunk(info, dst, c, rows[i], src, clip, clip.sy + rows[i] - clip.dy, srcFlat);
        count = 0;
    };
    const bool any =
        ForEachBltRow(info->op, dst, dx, dy, src, sx, sy, w, h, [&](int, int y, const TClipBltInfo& c) {
            if (count > 0 && rows[0] / kSide != y / kSide) blendBand();
            clip = c;
            rows[count++] = y;
            rowWritten(y, c);
        });
    blendBand();
    return any;
}

} // namespace kiln

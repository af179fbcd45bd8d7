/*
 * Three overloads, one per tiled pixel type, forward to one template that lends BltStrRows a row
 * fetch, while clipping, stepping and blending stay in that walk.
 */
#include "core/image/blt_str_p.h"

#include "core/image/blt_str_rows.h"

namespace kiln {
namespace {

template <class Tile>
bool BltStrTile(const CBltInfo<TBpp32>* info, CImage32* dst, double dx, double dy, double dw, double dh,
                Tile& src, double sx, double sy, double sw, double sh) {
    using Pixel = typename Tile::PixelType;
    // One buffer serves every row, so a fetched row lasts only until the next fetch; BltStrRows
    // blends each before asking again.
    Pixel* buffer = info->cacheIndex == -1 ? src.MainCache() : src.CacheMT(info->cacheIndex, 0);
    const bool skipable = SkipableOp(info->op);
    // The steps start at 0 because BltStrRows reads them from its own copy only after clipping.
    const TClipBltStrInfo r{sx, sy, sw, sh, dx, dy, dw, dh, 0, 0};
    // Called once per destination row: at a vertical step of 0.5, each source row is tested and
    // pushed twice.
    return BltStrRows(info, dst, TClipSize{src.Width(), src.Height()}, r, [&](int y, int x, int w) {
        // The casts give both returns one type, which the lambda's deduced return type requires.
        if (skipable && !src.IsLineColored(x, y, w)) return static_cast<const Pixel*>(nullptr);
        return static_cast<const Pixel*>(src.CachePush(buffer, x, y, w));
    });
}

} // namespace

bool BltStrP(const CBltInfo<TBpp32>* info, CImage32* dst, double dx, double dy, double dw, double dh,
             CImageTile32& src, double sx, double sy, double sw, double sh) {
    return BltStrTile(info, dst, dx, dy, dw, dh, src, sx, sy, sw, sh);
}

bool BltStrP(const CBltInfo<TBpp32>* info, CImage32* dst, double dx, double dy, double dw, double dh,
             CImageTile8& src, double sx, double sy, double sw, double sh) {
    return BltStrTile(info, dst, dx, dy, dw, dh, src, sx, sy, sw, sh);
}

bool BltStrP(const CBltInfo<TBpp32>* info, CImage32* dst, double dx, double dy, double dw, double dh,
             CImageTile1& src, double sx, double sy, double sw, double sh) {
    return BltStrTile(info, dst, dx, dy, dw, dh, src, sx, sy, sw, sh);
}

} // namespace kiln

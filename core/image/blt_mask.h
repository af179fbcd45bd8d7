#pragma once
// BltMask: a rectangle blit of an 8-bit coverage through a second 8-bit image of the same
// size that scales the coverage pixel by pixel (the bucket fill paints through the selection
// with it). Destinations are tiled 32-, 8- and 1-bit images, source and mask tiled 8-bit
// images. It runs on the calling thread only, on the main row buffers, so an info carrying a
// worker slot writes nothing. The updated rectangle is left alone.
#include "core/image/blt_rows.h"
#include "core/image/image_tile.h"

namespace kiln {

template <class Dst>
bool BltMask(CBltInfo<typename Dst::PixelType>* info, Dst& dst, int dx, int dy, CImageTile8& src, int sx,
             int sy, int w, int h, CImageTile8& mask) {
    if (mask.Width() != src.Width() || mask.Height() != src.Height()) return false;
    TClipBltInfo clip{sx, sy, w, h, dx, dy};
    if (!ClipBltInfo(ImageClipSize(src), ImageClipSize(dst), clip)) return false;
    if (info->cacheIndex != -1) return true;
    // Source and mask are read through their own main buffers, so the three must differ.
    if (&src == &mask) return false;
    if constexpr (std::is_same_v<Dst, CImageTile8>)
        if (&dst == &src || &dst == &mask) return false;
    const bool skipable = SkipableOp(info->op);
    TBpp8* srcRow = src.MainCache();
    TBpp8* maskRow = mask.MainCache();
    auto* dstRow = dst.MainCache();
    for (int y = clip.dy; y < clip.dy + clip.h; ++y) {
        const int ys = clip.sy + (y - clip.dy);
        if (skipable && !src.IsLineColored(clip.sx, ys, clip.w)) continue;
        if (!mask.IsLineColored(clip.sx, ys, clip.w)) continue;
        src.CachePush(srcRow, clip.sx, ys, clip.w);
        mask.CachePush(maskRow, clip.sx, ys, clip.w);
        dst.CachePush(dstRow, clip.dx, y, clip.w);
        kiln::BltMask(info, srcRow, clip.sx, dstRow, clip.dx, clip.w, maskRow);
        dst.CachePop(reinterpret_cast<unsigned char*>(dstRow), clip.dx, y, clip.w);
    }
    return true;
}

} // namespace kiln

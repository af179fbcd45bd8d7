#pragma once
// The row walk shared by every rectangle blit between images that speak the row protocol
// (plain images, tiled images, the window bitmap): clip, then per destination row skip an
// empty source row where the operation allows it, push both rows into the buffers the caller
// picks, run the row kernel of the pixel pair and pop the destination row.
#include "core/image/blt_info.h"
#include "core/image/clip.h"
#include "core/image/image_size.h"
#include "core/image/row_kernels.h"

#include <cstdint>

namespace kiln {

// The size of an image as the clip functions take it.
template <class Image> TClipSize ImageClipSize(const Image& img) {
    return TClipSize{ImageWidth(&img), ImageHeight(&img)};
}

// Clips the blit and calls row(sourceRow, destinationRow, clip) for every destination row but
// those whose source row is empty where op allows passing over it; false when clipping leaves
// nothing.
template <class Dst, class Src, class Row>
bool ForEachBltRow(TBltType op, const Dst& dst, int dx, int dy, const Src& src, int sx, int sy, int w, int h,
                   Row row) {
    TClipBltInfo clip{sx, sy, w, h, dx, dy};
    if (!ClipBltInfo(ImageClipSize(src), ImageClipSize(dst), clip)) return false;
    const bool skipable = SkipableOp(op);
    for (int y = clip.dy; y < clip.dy + clip.h; ++y) {
        const int ys = clip.sy + (y - clip.dy);
        if (skipable && !src.IsLineColored(clip.sx, ys, clip.w)) continue;
        row(ys, y, clip);
    }
    return true;
}

// pick(sourceRow, destinationRow, srcBuffer&, dstBuffer&) chooses the two row buffers and
// answers false to pass over the row; rowWritten(y, clip) runs after each row popped.
template <class Dst, class Src, class Pick, class RowWritten>
bool BltRows(const CBltInfo<typename Dst::PixelType>* info, Dst& dst, int dx, int dy, Src& src, int sx,
             int sy, int w, int h, Pick pick, RowWritten rowWritten) {
    return ForEachBltRow(info->op, dst, dx, dy, src, sx, sy, w, h,
                         [&](int ys, int y, const TClipBltInfo& clip) {
                             typename Src::PixelType* srcBuffer = nullptr;
                             typename Dst::PixelType* dstBuffer = nullptr;
                             if (!pick(ys, y, srcBuffer, dstBuffer) || !srcBuffer || !dstBuffer) return;
                             src.CachePush(srcBuffer, clip.sx, ys, clip.w);
                             dst.CachePush(dstBuffer, clip.dx, y, clip.w);
                             Blt(info, srcBuffer, clip.sx, dstBuffer, clip.dx, clip.w);
                             dst.CachePop(reinterpret_cast<unsigned char*>(dstBuffer), clip.dx, y, clip.w);
                             rowWritten(y, clip);
                         });
}

} // namespace kiln

#pragma once
// Rectangle operations written once for every plain image format: each clips its rectangle
// and hands every row, reached through the image's CacheMT, to a row kernel.
#include "core/image/clip.h"
#include "core/image/row_kernels.h"

namespace kiln::image_ops {

// Blits the source rectangle (sx, sy, w, h) to (x, y) of dst, one row kernel call per row.
// False when nothing of it overlaps both images.
template <class Info, class Dst, class Src>
bool BltRows(const Info* info, Dst& dst, int x, int y, const Src& src, int sx, int sy, int w, int h) {
    TClipBltInfo r{sx, sy, w, h, x, y};
    if (!ClipBltInfo(TClipSize{src.width, src.height}, TClipSize{dst.width, dst.height}, r)) return false;
    for (int i = 0; i < r.h; ++i)
        Blt(info, src.CacheMT(0, r.sy + i), r.sx, dst.CacheMT(0, r.dy + i), r.dx, r.w);
    return true;
}

// Clips (x, y, w, h) to the image and calls f(row, x, w) for every row of what is left, where
// row is the image's row of that y. False when nothing of the rectangle is on the image.
template <class Image, class F> bool ForRowsOf(Image& image, int x, int y, int w, int h, F f) {
    TClipFillInfo r{x, y, w, h};
    if (!ClipFillInfo(TClipSize{image.width, image.height}, r)) return false;
    for (int i = 0; i < r.h; ++i) f(image.CacheMT(0, r.y + i), r.x, r.w);
    return true;
}

// Every pixel of the clipped rectangle through f(pixel, x, y).
template <class Image, class F> bool ForPixelsOf(Image& image, int x, int y, int w, int h, F f) {
    TClipFillInfo r{x, y, w, h};
    if (!ClipFillInfo(TClipSize{image.width, image.height}, r)) return false;
    for (int j = r.y; j < r.y + r.h; ++j) {
        auto* row = image.CacheMT(0, j);
        for (int i = r.x; i < r.x + r.w; ++i) f(row[i], i, j);
    }
    return true;
}

} // namespace kiln::image_ops

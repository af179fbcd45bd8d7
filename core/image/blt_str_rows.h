#pragma once
// The row walk of the stretched blits onto a 32-bit image, shared by the plain stretch blit and
// the stretch of a tiled image onto the window bitmap: clip, step the source by 16.16 fixed
// point, fetch each source row through the caller and hand it to the stretched row kernel.
// Destination rows go through the image's virtual addressing, so a derived image that keeps its
// pixels elsewhere (the window bitmap) is drawn like any other.
#include "core/image/blt_info.h"
#include "core/image/clip.h"
#include "core/image/fixed_point.h"
#include "core/image/image32.h"
#include "core/image/row_kernels.h"

#include <algorithm>
#include <cstdint>

namespace kiln {

// Stretches the source rectangle r.sx, r.sy, r.sw, r.sh of an image of size srcSize onto the
// destination rectangle r.dx, r.dy, r.dw, r.dh of dst. fetchRow(y, x, w) answers source row y
// as a buffer addressed by source x that holds at least pixels x .. x + w - 1, or null to leave
// the destination row as it is. False when clipping leaves nothing or the steps exceed the row
// kernel's 16.16 range, else true.
template <class FetchRow>
bool BltStrRows(const CBltInfo<TBpp32>* info, CImage32* dst, TClipSize srcSize, TClipBltStrInfo r,
                FetchRow fetchRow) {
    if (!ClipBltStrInfo(srcSize, TClipSize{dst->width, dst->height}, r)) return false;
    const int x0 = int(r.dx), y0 = int(r.dy), y1 = int(r.dy + r.dh);
    const int64_t sx16 = ToFixed16(r.sx), stepX = ToFixed16(r.stepX), stepY = ToFixed16(r.stepY);
    if (sx16 > INT32_MAX || stepX > INT32_MAX) return false;
    // Never past either row, whatever rounding the clip left.
    int n = std::min(int(r.dw), dst->width - x0);
    while (n > 0 && (sx16 + (n - 1) * stepX) >> 16 >= srcSize.w) --n;
    if (n <= 0) return true;
    const int first = int(sx16 >> 16), count = int(((sx16 + (n - 1) * stepX) >> 16) - first + 1);
    int64_t sy16 = ToFixed16(r.sy);
    for (int y = y0; y < y1; ++y, sy16 += stepY) {
        if (const auto* srcRow = fetchRow(int(sy16 >> 16), first, count))
            if (TBpp32* dstRow = dst->PixelAddress(0, y))
                BltStr(info, srcRow, dstRow, x0, n, int(sx16), srcSize.w, int(stepX));
    }
    return true;
}

} // namespace kiln

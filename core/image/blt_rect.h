#pragma once
// BltRect: the one rectangle blit from any image onto any other, plain or tiled, under a
// CBltInfo of the destination's pixel type. It uses the row buffers of the info's slot in
// every tiled image (-1 meaning slot 0), so up to 12 workers of a parallel run can blit onto
// disjoint rows of one image at once; they must pass their own slot, and the caller must
// allocate every destination tile before the run. The info's updated rectangle grows by
// columns dx .. dx + w + 1 of every row written.
#include "core/image/blt_rows.h"

#include <type_traits>

namespace kiln {

template <class Dst, class Src>
bool BltRect(CBltInfo<typename Dst::PixelType>* info, Dst& dst, int dx, int dy, Src& src, int sx, int sy,
             int w, int h) {
    // One tiled image as both sides would push both rows into the same row buffer.
    if constexpr (std::is_same_v<Dst, Src> && requires { dst.ThreadCacheCount(); })
        if (&dst == &src) return false;
    const int slot = info->cacheIndex == -1 ? 0 : info->cacheIndex;
    return BltRows(
        info, dst, dx, dy, src, sx, sy, w, h,
        [&](int ys, int y, auto*& srcBuffer, auto*& dstBuffer) {
            srcBuffer = src.CacheMT(slot, ys);
            dstBuffer = dst.CacheMT(slot, y);
            return true;
        },
        [&](int y, const TClipBltInfo& clip) {
            info->updated.Add(clip.dx, y);
            info->updated.Add(clip.dx + clip.w + 1, y);
        });
}

} // namespace kiln

#pragma once
// BltRect: the one rectangle blit from any image onto any other, plain or tiled, under a
// CBltInfo of the destination's pixel type. It uses the row buffers of the info's slot in
// every tiled image (-1 meaning slot 0), so up to 12 workers of a parallel run can blit onto
// disjoint rows of one image at once; they must pass their own slot, and the caller must
// allocate every destination tile before the run. The info's updated rectangle grows by
// columns dx .. dx + w + 1 of every row written. Between two tiled images of one cell side
// the rows go from tile to tile without the row buffers, with the same pixels, tiles and
// updated rectangle; a slot the images lack still writes nothing there.
#include "core/image/blt_rows.h"
#include "core/image/blt_tile_rows.h"

#include <type_traits>

namespace kiln {

namespace blt_rect {

template <class Pixel> int Slot(const CBltInfo<Pixel>* info) {
    return info->cacheIndex == -1 ? 0 : info->cacheIndex;
}

template <class Pixel> void GrowUpdated(CBltInfo<Pixel>* info, int y, const TClipBltInfo& clip) {
    info->updated.Add(clip.dx, y);
    info->updated.Add(clip.dx + clip.w + 1, y);
}

} // namespace blt_rect

// BltRect through the row buffers, for any pair of images.
template <class Dst, class Src>
bool BltRectRows(CBltInfo<typename Dst::PixelType>* info, Dst& dst, int dx, int dy, Src& src, int sx, int sy,
                 int w, int h) {
    // One tiled image as both sides would push both rows into the same row buffer.
    if constexpr (std::is_same_v<Dst, Src> && requires { dst.ThreadCacheCount(); })
        if (&dst == &src) return false;
    const int slot = blt_rect::Slot(info);
    return BltRows(
        info, dst, dx, dy, src, sx, sy, w, h,
        [&](int ys, int y, auto*& srcBuffer, auto*& dstBuffer) {
            srcBuffer = src.CacheMT(slot, ys);
            dstBuffer = dst.CacheMT(slot, y);
            return true;
        },
        [&](int y, const TClipBltInfo& clip) { blt_rect::GrowUpdated(info, y, clip); });
}

template <class Dst, class Src>
bool BltRect(CBltInfo<typename Dst::PixelType>* info, Dst& dst, int dx, int dy, Src& src, int sx, int sy,
             int w, int h) {
    if constexpr (TileRowsPair<Dst, Src>) {
        // Blending in place would read source rows it has already written.
        if (static_cast<const void*>(&dst) == &src) return false;
        // No row buffer is used, but a slot the images lack writes nothing, as on the other path.
        const int slot = blt_rect::Slot(info);
        if (slot < 0 || slot >= dst.ThreadCacheCount() || slot >= src.ThreadCacheCount()) {
            TClipBltInfo clip{sx, sy, w, h, dx, dy};
            return ClipBltInfo(ImageClipSize(src), ImageClipSize(dst), clip);
        }
        return BltTileRows(info, dst, dx, dy, src, sx, sy, w, h,
                           [&](int y, const TClipBltInfo& clip) { blt_rect::GrowUpdated(info, y, clip); });
    } else {
        return BltRectRows(info, dst, dx, dy, src, sx, sy, w, h);
    }
}

} // namespace kiln

#pragma once
// Blits the whole of a tiled image onto a plain 32-bit image, handing the row kernel each tile
// row where it lies instead of copying it into one of the tiled image's row buffers first: a
// compositor takes every layer once per window, and the copy would double the memory read per
// layer. It writes only the destination, so workers compositing windows of their own may read
// one tiled image at once. A flat cell of the default value is passed over (for the operations
// that allow it); another flat value is read from one chunk filled with it.
#include "core/base/nrect.h"
#include "core/image/blt_rows.h"
#include "core/image/image32.h"
#include "core/image/row_kernels.h"

#include <algorithm>

namespace kiln {

// The source's top-left lands at (x, y). Returns the destination rectangle the blit covered
// (clipped to dst), the null rectangle when the two do not overlap.
template <class Tile>
NRECT BltTileWhole(const CBltInfo<TBpp32>& info, CImage32& dst, int x, int y, const Tile& src) {
    TClipBltInfo clip{0, 0, src.Width(), src.Height(), x, y};
    if (!ClipBltInfo(ImageClipSize(src), ImageClipSize(dst), clip)) return NRECT();
    using Pixel = typename Tile::PixelType;
    constexpr int kSide = Tile::kSide;
    const bool skipable = SkipableOp(info.op);
    alignas(16) unsigned char flatChunk[Tile::kChunkBytes];
    bool flatFilled = false;
    Pixel flatValue{};
    const int firstCol = clip.sx / kSide, lastCol = (clip.sx + clip.w - 1) / kSide;
    for (int i = 0; i < clip.h; ++i) {
        const int sy = clip.sy + i;
        TBpp32* row = dst.CacheMT(0, clip.dy + i);
        for (int col = firstCol; col <= lastCol; ++col) {
            const int from = std::max(clip.sx, col * kSide),
                      to = std::min(clip.sx + clip.w, (col + 1) * kSide);
            const Pixel* chunk = nullptr;
            if (const auto* tile = src.Tile(col, sy / kSide)) {
                chunk = tile->CacheMT(0, sy % kSide);
            } else {
                const Pixel v = src.Flat(col, sy / kSide);
                if (skipable && v == src.DefaultValue()) continue;
                if (!flatFilled || !(v == flatValue)) {
                    FillTileLine(flatChunk, int(sizeof flatChunk), v);
                    flatFilled = true;
                    flatValue = v;
                }
                chunk = reinterpret_cast<const Pixel*>(flatChunk);
            }
            Blt(&info, chunk, from - col * kSide, row, clip.dx + (from - clip.sx), to - from);
        }
    }
    return NRECT(clip.dx, clip.dy, clip.w, clip.h);
}

} // namespace kiln

#pragma once
// Exact turns of an image by 180 degrees and by 90 degrees to the left (counter-clockwise) or
// right (clockwise), in place through a scratch image that keeps an unchanged copy of the
// image afterwards. The progress callback is told how far the turn is; its answer is ignored.
// A turn that cannot have its scratch pixels answers false and leaves the image as it was.
// Plain forms for CImage8 and CImage32 here; the tiled forms are in rotate_tile.h.
#include "core/base/progress.h"

namespace kiln {

// The turns, and the mirror (left to right) and flip (top to bottom) that the tiled forms share
// their machinery with.
enum class TTurn { Half, Left, Right, Mirror, Flip };

namespace rotate_detail {

// Where new pixel (x, y) of the turned image comes from, for an old image of w x h.
template <TTurn turn> constexpr void TurnSource(int x, int y, int w, int h, int& sx, int& sy) {
    if constexpr (turn == TTurn::Half)
        sx = w - 1 - x, sy = h - 1 - y;
    else if constexpr (turn == TTurn::Left)
        sx = w - 1 - y, sy = x;
    else if constexpr (turn == TTurn::Right)
        sx = y, sy = h - 1 - x;
    else if constexpr (turn == TTurn::Mirror)
        sx = w - 1 - x, sy = y;
    else
        sx = x, sy = h - 1 - y;
}

// Where old pixel (x, y) lands.
template <TTurn turn> constexpr void TurnTarget(int x, int y, int w, int h, int& tx, int& ty) {
    if constexpr (turn == TTurn::Left)
        tx = y, ty = w - 1 - x;
    else if constexpr (turn == TTurn::Right)
        tx = h - 1 - y, ty = x;
    else // the others are their own inverses
        TurnSource<turn>(x, y, w, h, tx, ty);
}

// The turned pixels are written into the scratch, which then trades buffers with the image: the
// image is never without its pixels, and the scratch ends up holding the old ones.
template <TTurn turn, class Image> bool TurnPlain(Image* img, Image* scratch, TProgressCallback callback) {
    const int w = img->width, h = img->height;
    const int nw = turn == TTurn::Half ? w : h, nh = turn == TTurn::Half ? h : w;
    if (!scratch->Resize(nw, nh)) return false;
    for (int y = 0; y < nh; ++y) {
        for (int x = 0; x < nw; ++x) {
            int sx, sy;
            TurnSource<turn>(x, y, w, h, sx, sy);
            scratch->PixelSetNC(x, y, img->PixelGet(sx, sy));
        }
        CallbackPercent(callback, y, nh);
    }
    img->Swap(*scratch);
    return true;
}

} // namespace rotate_detail

template <class Image> [[nodiscard]] bool Rot180(Image* img, Image* scratch, TProgressCallback callback) {
    return rotate_detail::TurnPlain<TTurn::Half>(img, scratch, callback);
}
template <class Image> [[nodiscard]] bool RotLeft(Image* img, Image* scratch, TProgressCallback callback) {
    return rotate_detail::TurnPlain<TTurn::Left>(img, scratch, callback);
}
template <class Image> [[nodiscard]] bool RotRight(Image* img, Image* scratch, TProgressCallback callback) {
    return rotate_detail::TurnPlain<TTurn::Right>(img, scratch, callback);
}

} // namespace kiln

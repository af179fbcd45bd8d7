#pragma once
// Exact turns of an image by 180 degrees and by 90 degrees to the left (counter-clockwise) or
// right (clockwise), in place through a scratch image that keeps an unchanged copy of the
// image afterwards. The progress callback is told how far the turn is; its answer is ignored.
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

template <TTurn turn, class Image> void TurnPlain(Image* img, Image* scratch, TProgressCallback callback) {
    const int w = img->width, h = img->height;
    scratch->Copy(*img);
    if constexpr (turn != TTurn::Half) img->Resize(h, w);
    // A failed copy or resize leaves the images smaller: read and write only what both hold.
    const int nw = img->width, nh = img->height;
    for (int y = 0; y < nh; ++y) {
        for (int x = 0; x < nw; ++x) {
            int sx, sy;
            TurnSource<turn>(x, y, w, h, sx, sy);
            img->PixelSet(x, y, scratch->PixelGet(sx, sy));
        }
        CallbackPercent(callback, y, nh);
    }
}

} // namespace rotate_detail

template <class Image> void Rot180(Image* img, Image* scratch, TProgressCallback callback) {
    rotate_detail::TurnPlain<TTurn::Half>(img, scratch, callback);
}
template <class Image> void RotLeft(Image* img, Image* scratch, TProgressCallback callback) {
    rotate_detail::TurnPlain<TTurn::Left>(img, scratch, callback);
}
template <class Image> void RotRight(Image* img, Image* scratch, TProgressCallback callback) {
    rotate_detail::TurnPlain<TTurn::Right>(img, scratch, callback);
}

} // namespace kiln

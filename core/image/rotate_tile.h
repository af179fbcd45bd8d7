#pragma once
// Exact half and quarter turns of tiled images (1, 8 and 32 bits) in place through a scratch
// image, which keeps a tile-for-tile copy of the image as it was. Empty cells are passed over,
// so the cost grows with the drawn area, not with the page.
#include "core/image/image_tile.h"
#include "core/image/rotate.h"

namespace kiln {

namespace rotate_detail {

template <TTurn turn, class Tile> void TurnTiled(Tile& img, Tile& scratch, TProgressCallback callback) {
    using Pixel = typename Tile::PixelType;
    const int w = img.Width(), h = img.Height();
    scratch.Copy(img);
    if constexpr (turn == TTurn::Half)
        img.Clear();
    else
        img.Resize(h, w);
    const int nw = img.Width(), nh = img.Height();
    for (int r = 0; r < scratch.Rows(); ++r) {
        for (int c = 0; c < scratch.Cols(); ++c) {
            if (!scratch.Tile(c, r) && scratch.Flat(c, r) == Pixel{}) continue;
            for (int y = 128 * r; y < 128 * r + 128; ++y)
                for (int x = 128 * c; x < 128 * c + 128; ++x) {
                    int tx, ty;
                    TurnTarget<turn>(x, y, w, h, tx, ty);
                    if (unsigned(tx) < unsigned(nw) && unsigned(ty) < unsigned(nh))
                        img.PixelSet(tx, ty, scratch.PixelGet(x, y));
                }
        }
        CallbackStep(callback, r, scratch.Rows());
    }
}

} // namespace rotate_detail

template <class Tile> void Rot180Tile(Tile& img, Tile& scratch, TProgressCallback callback) {
    rotate_detail::TurnTiled<TTurn::Half>(img, scratch, callback);
}
template <class Tile> void RotLeftTile(Tile& img, Tile& scratch, TProgressCallback callback) {
    rotate_detail::TurnTiled<TTurn::Left>(img, scratch, callback);
}
template <class Tile> void RotRightTile(Tile& img, Tile& scratch, TProgressCallback callback) {
    rotate_detail::TurnTiled<TTurn::Right>(img, scratch, callback);
}

} // namespace kiln

#pragma once
// Mirror (left to right) and flip (top to bottom) of raster images, one template for tiled
// images of every format and for plain images:
//  - Mirror and UpsideDown turn a rectangle over in place about its own centre line. Parts of
//    the rectangle outside the image read as 0 and whatever lands outside is dropped.
//  - MirrorTile and UpsideDownTile turn a whole tiled image over, whole tiles at a time as the
//    quarter turns do (rotate_tile.h), passing over empty cells.
// Writes into a flat cell that already reads as the value allocate no tile. Calling thread
// only; progress reports are not asked for cancellation.
#include "core/base/nrect.h"
#include "core/base/progress.h"
#include "core/image/pixel_write.h"
#include "core/image/rotate_tile.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

namespace kiln {

namespace mirror_detail {

// Reverses every line of the rectangle: rows along x (kAlongX) or columns along y. Only the
// part of a line inside the image is written, so one image line of buffer is always enough,
// however wide the rectangle.
template <bool kAlongX, class Image>
bool ReverseRect(Image* img, const NRECT* rect, TProgressCallback callback) {
    using Pixel = typename Image::PixelType;
    if (!rect) return false;
    const int length = kAlongX ? ImageWidth(img) : ImageHeight(img);
    const int lines = kAlongX ? ImageHeight(img) : ImageWidth(img);
    const int start = kAlongX ? rect->x : rect->y, n = kAlongX ? rect->width : rect->height;
    const int first = kAlongX ? rect->y : rect->x, count = kAlongX ? rect->height : rect->width;
    if (n <= 0 || count <= 0) return true;
    // Position p of a line takes the pixel from position turn - p.
    const int64_t turn = 2 * int64_t{start} + n - 1;
    const int lo = std::max(start, 0), hi = int(std::min<int64_t>(int64_t{start} + n, length));
    if (lo >= hi) return true;
    std::unique_ptr<Pixel[]> buffer(new (std::nothrow) Pixel[size_t(hi - lo)]);
    if (!buffer) return false;
    auto get = [img](int line, int p) { return kAlongX ? img->PixelGet(p, line) : img->PixelGet(line, p); };
    const int lineEnd = int(std::min<int64_t>(int64_t{first} + count, lines));
    for (int line = std::max(first, 0); line < lineEnd; ++line) {
        for (int p = lo; p < hi; ++p) {
            const int64_t from = turn - p;
            buffer[p - lo] = from >= 0 && from < length ? get(line, int(from)) : Pixel{};
        }
        for (int p = lo; p < hi; ++p) {
            if constexpr (kAlongX)
                img->PixelSet(p, line, buffer[p - lo]);
            else
                img->PixelSet(line, p, buffer[p - lo]);
        }
        CallbackPercent(callback, line - first, count);
    }
    return true;
}

} // namespace mirror_detail

// Reverses every row of the rectangle. False only when the row buffer cannot be allocated.
template <class Image> bool Mirror(Image* img, const NRECT* rect, TProgressCallback progress) {
    return mirror_detail::ReverseRect<true>(img, rect, progress);
}

// Reverses every column of the rectangle.
template <class Image> bool UpsideDown(Image* img, const NRECT* rect, TProgressCallback progress) {
    return mirror_detail::ReverseRect<false>(img, rect, progress);
}

// x becomes width - 1 - x over the whole tiled image, tile by tile as the turns go. False, the
// image untouched, when memory runs out.
template <class Tile> bool MirrorTile(Tile& img, TProgressCallback progress) {
    return rotate_detail::TurnTiled<TTurn::Mirror>(img, progress);
}

// y becomes height - 1 - y over the whole tiled image.
template <class Tile> bool UpsideDownTile(Tile& img, TProgressCallback progress) {
    return rotate_detail::TurnTiled<TTurn::Flip>(img, progress);
}

} // namespace kiln

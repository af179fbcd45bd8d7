#pragma once
// Whole rows of any image for the picture readers and writers, one protocol for plain and tiled
// images: a plain image hands out its own rows; a tiled image lends its main row buffer, loaded
// from the tiles for reading and written back after filling, so that 128-pixel chunks left
// empty allocate no tile. The main row buffer is the owner thread's scratch space, which is
// why a const tiled image can still lend it. Null when a tiled image has no row buffer (memory
// ran out).
#include <cstring>

namespace kiln {

template <class Image> constexpr bool kTiledImage = requires(Image& img) {
    img.MainCache();
};

// Row y (inside the image) for reading; valid until the next row call on the image.
template <class Image> const typename Image::PixelType* ReadRow(const Image& img, int y) {
    if constexpr (kTiledImage<Image>) {
        Image& tiled = const_cast<Image&>(img);
        return tiled.CachePush(tiled.MainCache(), 0, y, tiled.Width()); // null without a buffer
    } else {
        return img.CacheMT(0, y);
    }
}

// Row y (inside the image) to fill from x = 0; a tiled image's buffer starts out zero, so the
// bits and pixels past the width stay clear.
template <class Image> typename Image::PixelType* RowToFill(Image& img, int y) {
    if constexpr (kTiledImage<Image>) {
        auto* row = img.MainCache();
        if (row) std::memset(static_cast<void*>(row), 0, size_t(img.Cols()) * Image::kChunkBytes);
        return row;
    } else {
        return img.CacheMT(0, y);
    }
}

// Ends RowToFill: a tiled image stores the chunks that hold something.
template <class Image> void RowFilled(Image& img, int y) {
    if constexpr (kTiledImage<Image>)
        img.CachePop(reinterpret_cast<unsigned char*>(img.MainCache()), 0, y, img.Width());
}

} // namespace kiln

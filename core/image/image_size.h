#pragma once
// The size of any image, one name for all: plain images and window bitmaps keep it in fields,
// tiled images behind accessors.

namespace kiln {

template <class Image> int ImageWidth(const Image* img) {
    if constexpr (requires { img->Width(); })
        return img->Width();
    else
        return img->width;
}

template <class Image> int ImageHeight(const Image* img) {
    if constexpr (requires { img->Height(); })
        return img->Height();
    else
        return img->height;
}

} // namespace kiln

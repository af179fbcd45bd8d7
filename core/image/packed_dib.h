#pragma once
// Packed DIBs that other programs can paste, from 32-, 8- and 1-bit images: a 40-byte header,
// the palette, then the rows bottom-up, each padded to 4 bytes with zeros.
//   32 bits: blue, green, red and the straight alpha as stored; no palette.
//   8 bits:  the ink density as the index into 256 greys from white (0) to black (255).
//   1 bit:   black (entry 0) and white (entry 1); ink is stored as 0, most significant bit first.
// Any image of the row protocol serves, plain or tiled.
#include "core/base/bit_ops.h"
#include "core/image/dib.h"
#include "core/image/image_row_access.h"
#include "core/image/image_size.h"

#include <cstring>
#include <new>
#include <vector>

namespace kiln {

template <class Pixel> constexpr int PackedDibBits() {
    return std::is_same_v<Pixel, TBpp1> ? 1 : std::is_same_v<Pixel, TBpp8> ? 8 : 32;
}

// The bytes of the packed DIB of a w x h image of that pixel type.
template <class Pixel> int64_t PackedDibSize(int w, int h) {
    constexpr int bits = PackedDibBits<Pixel>();
    constexpr int colours = bits == 32 ? 0 : 1 << bits;
    return kBitmapInfoHeaderSize + 4 * colours + (int64_t(w) * bits + 31) / 32 * 4 * h;
}

// Writes the image's packed DIB into block, which holds PackedDibSize bytes, all zero: a caller
// that keeps the DIB in a buffer of its own fills that buffer without a copy.
template <class Image> void WritePackedDib(const Image& image, uint8_t* block) {
    using Pixel = typename Image::PixelType;
    constexpr int bits = PackedDibBits<Pixel>();
    constexpr int colours = bits == 32 ? 0 : 1 << bits;
    const int w = ImageWidth(&image), h = ImageHeight(&image);
    const int64_t stride = (int64_t(w) * bits + 31) / 32 * 4;
    const int64_t pixelOffset = kBitmapInfoHeaderSize + 4 * colours;

    TBitmapInfoHeader header;
    header.width = w;
    header.height = h;
    header.bitCount = bits;
    header.sizeImage = uint32_t(stride * h);
    header.clrUsed = header.clrImportant = colours;
    WriteBitmapInfoHeader(header, block);
    for (int k = 0; k < colours; ++k) {
        const uint8_t grey = bits == 8 ? uint8_t(255 - k) : uint8_t(k == 0 ? 0 : 255);
        const uint8_t entry[4] = {grey, grey, grey, 0};
        std::memcpy(block + kBitmapInfoHeaderSize + 4 * k, entry, 4);
    }

    for (int y = 0; y < h; ++y) {
        const Pixel* row = ReadRow(image, y);
        uint8_t* stored = block + pixelOffset + stride * (h - 1 - y);
        if (!row) continue;
        if constexpr (bits == 1) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(row);
            for (int i = 0; i < (w + 7) / 8; ++i) {
                uint8_t byte = bytes[i];
                BitUpsideDown8(&byte);
                stored[i] = uint8_t(~byte);
            }
        } else {
            std::memcpy(stored, row, size_t(w) * sizeof(Pixel));
        }
    }
}

template <class Image> bool PackedDib(const Image& image, std::vector<uint8_t>* out) {
    try {
        out->assign(size_t(PackedDibSize<typename Image::PixelType>(ImageWidth(&image), ImageHeight(&image))),
                    0);
    } catch (const std::bad_alloc&) {
        out->clear();
        return false;
    }
    WritePackedDib(image, out->data());
    return true;
}

} // namespace kiln

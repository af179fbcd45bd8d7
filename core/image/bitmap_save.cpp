/*
 * Writes a layer out as an uncompressed BMP through one template shared by the three public
 * functions. The pixel type fixes the bit depth, the palette size and the PackBmpRow overload.
 * Headers and palette are built in one buffer and written first, then rows are fetched, packed and
 * written one at a time, so only a single packed row is held here. Packing and palette must agree,
 * since the packed 8-bit and 1-bit values are indexes into it.
 */
#include "core/image/bitmap_save.h"

#include "core/base/bit_ops.h"
#include "core/base/file_seek.h"
#include "core/base/units.h"
#include "core/image/dib.h"
#include "core/image/image_row_access.h"
#include "core/image/over_white.h"

#include <cstdint>
#include <vector>

namespace kiln {
namespace fs = std::filesystem;

namespace {

// A pixel type other than TBpp1 and TBpp8 counts as 24 bits, so a new format would need its own
// case here.
template <class Pixel>
constexpr int kBitsOf = std::is_same_v<Pixel, TBpp1>   ? 1
                        : std::is_same_v<Pixel, TBpp8> ? 8
                                                       : 24;

// The file row of one image row.
void PackBmpRow(const TBpp32* src, int width, uint8_t* out) {
    for (int x = 0; x < width; ++x, out += 3) {
        const TBpp32 c = OverWhite(src[x]);
        out[0] = c.b, out[1] = c.g, out[2] = c.r;
    }
}
void PackBmpRow(const TBpp8* src, int width, uint8_t* out) {
    // Density 0 becomes index 255, the white end of the grey ramp that SaveBitmap writes.
    for (int x = 0; x < width; ++x) out[x] = uint8_t(255 - src[x].v);
}
void PackBmpRow(const TBpp1* src, int width, uint8_t* out) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(src);
    for (int k = 0; k < (width + 7) / 8; ++k) {
        uint8_t b = bytes[k];
        BitUpsideDown8(&b);
        // The complement makes ink 0, matching palette entry 0, black.
        out[k] = uint8_t(~b);
    }
    // The spare bits of the last byte are white, not whatever the tile holds past the width.
    if (width % 8) out[(width - 1) / 8] |= uint8_t(0xFF >> (width % 8));
}

template <class Image>
bool SaveBitmap(const Image* img, const fs::path& path, int dpi, TProgressCallback callback) {
    using Pixel = typename Image::PixelType;
    constexpr int kBits = kBitsOf<Pixel>;
    constexpr int kColours = kBits == 24 ? 0 : 1 << kBits;
    if (!img || img->Width() < 1 || img->Height() < 1) return false;
    const int width = img->Width(), height = img->Height();
    // Rounds the row up to whole 32-bit words: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32
    // * 4 = 32 bytes, 30 of pixels and 2 of padding.
    const int64_t stride = (int64_t{width} * kBits + 31) / 32 * 4;
    const int64_t pixelStart = kBitmapFileHeaderSize + kBitmapInfoHeaderSize + 4 * kColours;
    const int64_t fileSize = pixelStart + stride * height;
    if (fileSize > int64_t{UINT32_MAX}) return false; // beyond what the size fields hold

    std::vector<uint8_t> head(size_t(pixelStart), 0);
    head[0] = 'B';
    head[1] = 'M';
    // BMP fields are little-endian: file size at offset 2, start of the pixels at 10. The reserved
    // bytes between them stay 0.
    for (int i = 0; i < 4; ++i) {
        head[2 + i] = uint8_t(uint64_t(fileSize) >> (8 * i));
        head[10 + i] = uint8_t(uint64_t(pixelStart) >> (8 * i));
    }
    TBitmapInfoHeader info;
    info.width = width;
    info.height = height;
    info.bitCount = kBits;
    info.sizeImage = kBits == 1 ? 0 : uint32_t(stride * height);
    info.xPelsPerMeter = info.yPelsPerMeter = dpi2PPM(dpi);
    info.clrUsed = info.clrImportant = kColours;
    WriteBitmapInfoHeader(info, head.data() + kBitmapFileHeaderSize);
    uint8_t* palette = head.data() + kBitmapFileHeaderSize + kBitmapInfoHeaderSize;
    for (int i = 0; i < kColours; ++i) {
        const uint8_t grey = kBits == 8 ? uint8_t(i) : uint8_t(i == 0 ? 0 : 255);
        palette[4 * i] = palette[4 * i + 1] = palette[4 * i + 2] = grey;
    }

    std::vector<uint8_t> row;
    try {
        // Allocated before the file is opened. PackBmpRow never writes the padding, so it keeps
        // these zeros in every row.
        row.assign(size_t(stride), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    CFileSeek file;
    if (!file.OpenWriteReplace(path) || !file.Write(head.data(), pixelStart)) return false;
    for (int i = 0; i < height; ++i) {
        // The positive height in the header promises bottom-up rows, so the last image row goes
        // first.
        const auto* pixels = ReadRow(*img, height - 1 - i);
        if (!pixels) return false; // the temporary file is dropped
        PackBmpRow(pixels, width, row.data());
        if (!file.Write(row.data(), stride)) return false;
        CallbackPercent(callback, i, height);
    }
    file.Close();
    // Asked after Close, so the answer covers the closing step too.
    return !file.WriteError();
}

} // namespace

bool SaveBitmap24(const CImageTile32* img, const fs::path& path, int dpi, TProgressCallback callback) {
    return SaveBitmap(img, path, dpi, callback);
}
bool SaveBitmap8(const CImageTile8* img, const fs::path& path, int dpi, TProgressCallback callback) {
    return SaveBitmap(img, path, dpi, callback);
}
bool SaveBitmap1(const CImageTile1* img, const fs::path& path, int dpi, TProgressCallback callback) {
    return SaveBitmap(img, path, dpi, callback);
}

} // namespace kiln

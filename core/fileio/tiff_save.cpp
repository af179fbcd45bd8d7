/*
 * Turns an image tile into a TIFF file by building everything before the pixels in memory, then
 * converting and writing one row at a time. The three public functions share one template; the
 * pixel type picks the PackRow overload and, at compile time, the tag values. The offsets are
 * worked out before the first write, so the bytes put into the head must come in exactly the order
 * and number those offsets assume.
 */
#include "core/fileio/tiff_save.h"

#include "core/base/bit_ops.h"
#include "core/base/file_seek.h"
#include "core/fileio/tiff_tags.h"
#include "core/image/image_row_access.h"
#include "core/image/over_white.h"

#include <cstring>
#include <new>
#include <vector>

namespace kiln {
namespace fs = std::filesystem;

namespace {

// Header (8), entry count (2), eleven entries (132) and the next-directory offset (4).
constexpr uint32_t kDirectoryEnd = 146;

template <class Pixel> constexpr bool kColour = std::is_same_v<Pixel, TBpp32>;
template <class Pixel> constexpr int kBitsOf = std::is_same_v<Pixel, TBpp1> ? 1 : 8;

void PackRow(const TBpp32* src, int width, uint8_t* out) {
    for (int x = 0; x < width; ++x, out += 3) {
        const TBpp32 c = OverWhite(src[x]);
        out[0] = c.r, out[1] = c.g, out[2] = c.b;
    }
}
void PackRow(const TBpp8* src, int width, uint8_t* out) {
    std::memcpy(out, src, size_t(width));
}
void PackRow(const TBpp1* src, int width, uint8_t* out) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(src);
    for (int k = 0; k < (width + 7) / 8; ++k) {
        out[k] = bytes[k];
        BitUpsideDown8(&out[k]); // the leftmost pixel is the file's top bit
    }
    // Clears the padding after the last pixel: for width 10 the shift is 2, 0xFF00 >> 2 is 0x3FC0,
    // and its low byte 0xC0 keeps the top two bits of out[1]. A width divisible by 8 must skip
    // this, as the mask would be 0 and wipe eight real pixels.
    if (width % 8) out[(width - 1) / 8] &= uint8_t(0xFF00 >> (width % 8));
}

class CTiffHead {
public:
    void Put16(uint16_t v) {
        bytes_.push_back(uint8_t(v));
        bytes_.push_back(uint8_t(v >> 8));
    }
    void Put32(uint32_t v) {
        Put16(uint16_t(v));
        Put16(uint16_t(v >> 16));
    }
    // A 16-bit value stands in the low half of the value word.
    void Entry(TTiffTag tag, TTiffType type, uint32_t count, uint32_t value) {
        // These fields add up to 12 bytes, so eleven entries make the 132 bytes counted in
        // kDirectoryEnd.
        Put16(tag);
        Put16(type);
        Put32(count);
        Put32(value);
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

template <class Image>
bool SaveTiff(const Image* img, int dpi, const fs::path& path, TProgressCallback callback) {
    using Pixel = typename Image::PixelType;
    constexpr bool kRgb = kColour<Pixel>;
    if (!img || img->Width() < 1 || img->Height() < 1) return false;
    const int width = img->Width(), height = img->Height();
    // Kept in 64 bits so that a large picture cannot wrap before the limit is checked; a 1-bit row
    // of 10 pixels rounds up to 2 bytes.
    const uint64_t rowBytes = kRgb ? 3 * uint64_t(width) : (uint64_t(width) * kBitsOf<Pixel> + 7) / 8;
    // The colour file keeps its three bits-per-sample values after the directory.
    const uint32_t xResolution = kRgb ? kDirectoryEnd + 6 : kDirectoryEnd;
    // Two 8-byte rationals stand before the pixels, which puts these at 146 + 16 = 162, or at 152
    // + 16 = 168 in colour.
    const uint32_t pixelStart = xResolution + 16;
    const uint64_t pixelBytes = rowBytes * uint64_t(height);
    if (pixelStart + pixelBytes > UINT32_MAX) return false;

    CTiffHead head;
    head.Put16(0x4949); // "II"
    head.Put16(42);
    head.Put32(8);
    // Has to match the number of Entry calls below; one more entry would also move kDirectoryEnd
    // by 12.
    head.Put16(11);
    head.Entry(TiffImageWidth, TiffLong, 1, uint32_t(width));
    head.Entry(TiffImageLength, TiffLong, 1, uint32_t(height));
    // Three 16-bit values do not fit the 4-byte value word, so colour stores their offset there
    // instead.
    head.Entry(TiffBitsPerSample, TiffShort, kRgb ? 3 : 1, kRgb ? kDirectoryEnd : kBitsOf<Pixel>);
    head.Entry(TiffCompression, TiffShort, 1, 1);
    head.Entry(TiffPhotometric, TiffShort, 1, kRgb ? kTiffRgb : kTiffWhiteIsZero);
    head.Entry(TiffStripOffsets, TiffLong, 1, pixelStart);
    head.Entry(TiffSamplesPerPixel, TiffShort, 1, kRgb ? 3 : 1);
    head.Entry(TiffStripByteCounts, TiffLong, 1, uint32_t(pixelBytes));
    head.Entry(TiffXResolution, TiffRational, 1, xResolution);
    head.Entry(TiffYResolution, TiffRational, 1, xResolution + 8);
    head.Entry(TiffResolutionUnit, TiffShort, 1, 2); // inch
    head.Put32(0);                                   // no further directory
    if (kRgb)
        for (int i = 0; i < 3; ++i) head.Put16(8);
    for (int i = 0; i < 2; ++i) {
        head.Put32(uint32_t(dpi));
        head.Put32(1);
    }

    // Allocated before the file is opened, so running out of memory here touches nothing on disk.
    std::vector<uint8_t> row;
    try {
        row.resize(size_t(rowBytes));
    } catch (const std::bad_alloc&) {
        return false;
    }
    CFileSeek file;
    if (!file.OpenWriteReplace(path) || !file.Write(head.Bytes().data(), int64_t(head.Bytes().size())))
        return false;
    for (int y = 0; y < height; ++y) {
        const auto* pixels = ReadRow(*img, y);
        if (!pixels) return false; // the temporary file is dropped
        PackRow(pixels, width, row.data());
        if (!file.Write(row.data(), int64_t(rowBytes))) return false;
        CallbackPercent(callback, y, height);
    }
    // The answer is taken after Close, so that an error met while closing also counts.
    file.Close();
    return !file.WriteError();
}

} // namespace

bool SaveTiff24(const CImageTile32* img, int dpi, const fs::path& path, TProgressCallback callback) {
    return SaveTiff(img, dpi, path, callback);
}
bool SaveTiff8(const CImageTile8* img, int dpi, const fs::path& path, TProgressCallback callback) {
    return SaveTiff(img, dpi, path, callback);
}
bool SaveTiff1(const CImageTile1* img, int dpi, const fs::path& path, TProgressCallback callback) {
    return SaveTiff(img, dpi, path, callback);
}

} // namespace kiln

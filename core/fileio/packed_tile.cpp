/*
 * Converts between a tiled image and a run of row records, passing one row at a time through a
 * single zeroed buffer. Writer and reader both take the record size from PackedRowBytes, and no
 * record states the width or pixel type, so both sides must use the same ones.
 */
#include "core/fileio/packed_tile.h"

#include "core/base/byte_fields.h"

#include <cstring>
#include <memory>
#include <new>

namespace kiln {
namespace {

constexpr int64_t kRowPadPixels = 64;

// A zeroed row buffer of the image's whole tile columns.
template <class Image> std::unique_ptr<unsigned char[]> NewRowBuffer(const Image& image) {
    // Whole tile columns can be wider than a stored row: at width 130 the buffer spans 256 pixels,
    // a record only 192.
    const size_t bytes = size_t(image.Cols()) * Image::kChunkBytes;
    return std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[bytes ? bytes : 1]());
}

} // namespace

template <class Image> int64_t PackedRowBytes(int width) {
    // Widened before rounding so that a width near INT_MAX cannot overflow. Width 65 gives 128
    // pixels, which is 16 bytes at one bit each.
    const int64_t pixels = (int64_t{width} + kRowPadPixels - 1) / kRowPadPixels * kRowPadPixels;
    return Image::kOneBit ? pixels / 8 : pixels * int64_t(sizeof(typename Image::PixelType));
}

template <class Image> bool GetPackedTile(const Image& image, CBitStream* out) {
    const auto buffer = NewRowBuffer(image);
    if (!buffer) return false;
    auto* row = reinterpret_cast<typename Image::PixelType*>(buffer.get());
    const int64_t rowBytes = PackedRowBytes<Image>(image.Width());
    for (int y = 0; y < image.Height(); ++y) {
        // A skipped row leaves no record, so the reader keeps whatever its image already holds
        // there.
        if (!image.IsLineColored(0, y, image.Width())) continue;
        image.CachePush(row, 0, y, image.Width());
        out->WriteDWORD(uint32_t(y));
        out->WriteBufferByte(buffer.get(), rowBytes);
    }
    return true;
}

template <class Image> bool ExtractPackedTile(Image& image, const void* rows, int64_t length) {
    const auto* bytes = static_cast<const unsigned char*>(rows);
    // Zero length is valid even with a null pointer, since no record is then read.
    if (length < 0 || (length > 0 && !bytes)) return false;
    const auto buffer = NewRowBuffer(image);
    if (!buffer) return false;
    const int64_t rowBytes = PackedRowBytes<Image>(image.Width());
    const int64_t record = 4 + rowBytes;
    int64_t pos = 0;
    // With 260-byte records, 600 bytes yield two rows and leave 80, which the check after the loop
    // rejects.
    for (; length - pos >= record; pos += record) {
        const uint32_t y = Le32(bytes + pos);
        // Compared unsigned, so an index above INT_MAX is refused before the cast to int.
        if (y >= uint32_t(image.Height())) return false;
        // The buffer past the row's bytes stays zero, so it adds nothing to the tiles.
        std::memcpy(buffer.get(), bytes + pos + 4, size_t(rowBytes));
        image.CachePop(buffer.get(), 0, int(y), image.Width());
    }
    if (pos != length) return false;
    for (int row = 0; row < image.Rows(); ++row)
        for (int col = 0; col < image.Cols(); ++col) image.Optimize(col, row);
    return true;
}

template int64_t PackedRowBytes<CImageTile32>(int);
template int64_t PackedRowBytes<CImageTile8>(int);
template int64_t PackedRowBytes<CImageTile1>(int);
template bool GetPackedTile(const CImageTile32&, CBitStream*);
template bool GetPackedTile(const CImageTile8&, CBitStream*);
template bool GetPackedTile(const CImageTile1&, CBitStream*);
template bool ExtractPackedTile(CImageTile32&, const void*, int64_t);
template bool ExtractPackedTile(CImageTile8&, const void*, int64_t);
template bool ExtractPackedTile(CImageTile1&, const void*, int64_t);

} // namespace kiln

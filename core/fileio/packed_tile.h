#pragma once
// The row layout of pixel blocks, which older documents keep for layers and documents still
// use for the pictures of materials and vector image objects: a sequence of records, each the
// row index y (unsigned 32-bit little-endian) and the row's pixels from x = 0 padded to a
// multiple of 64 pixels. Rows are stored in whole tile rows of 128, ascending: those of every
// tile row that holds a tile or a flat value other than the image's default. The sequence is
// compressed as a whole by the caller.
#include "core/base/bit_stream.h"
#include "core/image/image_tile.h"

#include <cstdint>

namespace kiln {

// Bytes of one stored row of an image of the width: ceil(width / 64) x 64 pixels.
template <class Image> int64_t PackedRowBytes(int width);

// Appends the records of image to out; false only when the row buffer cannot be allocated
// (out keeps its own failure flag for its growth).
template <class Image> bool GetPackedTile(const Image& image, CBitStream* out);

// Decodes a record sequence into image, already sized. False, with the rows before kept, for a
// row outside the image or a sequence that does not end at a record boundary; on success every
// uniform tile becomes a flat value.
template <class Image> bool ExtractPackedTile(Image& image, const void* rows, int64_t length);

extern template int64_t PackedRowBytes<CImageTile32>(int);
extern template int64_t PackedRowBytes<CImageTile8>(int);
extern template int64_t PackedRowBytes<CImageTile1>(int);
extern template bool GetPackedTile(const CImageTile32&, CBitStream*);
extern template bool GetPackedTile(const CImageTile8&, CBitStream*);
extern template bool GetPackedTile(const CImageTile1&, CBitStream*);
extern template bool ExtractPackedTile(CImageTile32&, const void*, int64_t);
extern template bool ExtractPackedTile(CImageTile8&, const void*, int64_t);
extern template bool ExtractPackedTile(CImageTile1&, const void*, int64_t);

} // namespace kiln

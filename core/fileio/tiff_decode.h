#pragma once
// The compressions of TIFF strips the reader decodes: LZW, Deflate and PackBits at any depth,
// CCITT Group 4 for bilevel files.
#include <cstddef>
#include <cstdint>

namespace kiln {

enum TTiffCompression : uint32_t {
    TiffNone = 1,
    TiffGroup4 = 4,
    TiffLzw = 5,
    TiffDeflate = 8,
    TiffDeflateOld = 32946,
    TiffPackBits = 32773,
};

// Whether strips of this compression at this depth (24, 8 or 1) are read.
bool TiffCompressionRead(uint32_t compression, int depth);

// Whether a compressed strip of packedBytes could hold rows of rowBytes: the most each scheme
// can make of a byte, so that a small hostile file cannot claim a huge picture.
bool TiffStripPlausible(uint32_t compression, uint64_t packedBytes, uint64_t rows, uint64_t rowBytes);

// Decodes one strip into exactly rows * rowBytes bytes of out, as the file would store them
// uncompressed. False for damaged data or data that ends before the last row; bytes past the
// last row are ignored.
bool TiffDecodeStrip(uint32_t compression, const uint8_t* packed, size_t size, uint32_t width, uint32_t rows,
                     size_t rowBytes, uint8_t* out);

} // namespace kiln

#pragma once
// The TIFF 6.0 tags and field types the program's TIFF reader and writers use.
#include <cstdint>

namespace kiln {

enum TTiffTag : uint16_t {
    TiffImageWidth = 256,
    TiffImageLength = 257,
    TiffBitsPerSample = 258,
    TiffCompression = 259,
    TiffPhotometric = 262,
    TiffFillOrder = 266,
    TiffStripOffsets = 273,
    TiffSamplesPerPixel = 277,
    TiffRowsPerStrip = 278,
    TiffStripByteCounts = 279,
    TiffXResolution = 282,
    TiffYResolution = 283,
    TiffPlanarConfig = 284,
    TiffResolutionUnit = 296,
    TiffPredictor = 317,
    TiffTileWidth = 322,
};

enum TTiffType : uint16_t { TiffByte = 1, TiffShort = 3, TiffLong = 4, TiffRational = 5 };

// Photometric interpretations: grey and bilevel files of the program store ink, so white is 0.
constexpr uint32_t kTiffWhiteIsZero = 0;
constexpr uint32_t kTiffBlackIsZero = 1;
constexpr uint32_t kTiffRgb = 2;

} // namespace kiln

#pragma once
// The TIFF reader of flat pictures: little-endian ("II") files whose first directory may stand
// anywhere, in one strip or several, uncompressed or compressed with LZW (with or without the
// horizontal predictor), Deflate, PackBits or, bilevel files only, CCITT Group 4, in either bit
// fill order, of three kinds, each into the image of its depth, plain or tiled:
//   24  8-bit RGB, interleaved, into 32-bit opaque colour;
//   8   8-bit grey into ink density (white-is-zero files as they are, black-is-zero inverted);
//   1   bilevel into ink bits (set is black), the same way;
//   16-bit grey as depth 1 into ink bits when it holds only black and white (the monochrome
//   files of 16-bit tools), else as depth 8 into density scaled to 8 bits.
// Every count and offset is checked against the file before anything is allocated; a compressed
// strip may claim no more rows than its bytes could make.
#include "core/base/progress.h"
#include "core/image/image_tile.h"

#include <filesystem>

namespace kiln {

// Any image pointer may be null; the one of the file's depth is resized and filled. *depth is
// 24, 8 or 1, or 0 for a file of another kind, which answers true with no image filled (16-bit
// colour, an RGB file with alpha). *dpi is written only when the file has a resolution: the
// vertical one when both are there; centimetres are turned into inches.
// False for a file that cannot be opened or is not such a TIFF: big-endian, another compression,
// tiled, planes stored apart, colour that is not RGB, grey that is a palette, strips missing,
// cut short or damaged; when the image of its depth is not given; and when the progress
// callback, told after each row, answers false.
bool OpenTiff(CImage32* img32, CImage8* img8, CImage1* img1, int* dpi, int* depth,
              const std::filesystem::path& path, TProgressCallback callback);
bool OpenTiff(CImageTile32* img32, CImageTile8* img8, CImageTile1* img1, int* dpi, int* depth,
              const std::filesystem::path& path, TProgressCallback callback);

} // namespace kiln

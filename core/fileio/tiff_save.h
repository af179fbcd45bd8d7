#pragma once
// TIFF writers for layers at their own depth: little-endian, one directory at offset 8 with its
// entries in ascending tag order, uncompressed, the whole picture in one strip, the page
// resolution in dots per inch:
//   SaveTiff24  a 32-bit layer or page flattened onto white, as red, green, blue;
//   SaveTiff8   an 8-bit layer's ink density as it is, white is zero;
//   SaveTiff1   a 1-bit layer's ink bits as they are (1 black), white is zero.
// The file goes out row by row through a temporary file that replaces the target only when the
// whole file was written.
#include "core/base/progress.h"
#include "core/image/image_tile.h"

#include <filesystem>

namespace kiln {

// False when the file cannot be written in full, or the picture is larger than a TIFF's 32-bit
// offsets reach; the old file at path then stays as it was. Progress after each row, answer
// ignored.
bool SaveTiff24(const CImageTile32* img, int dpi, const std::filesystem::path& path,
                TProgressCallback callback);
bool SaveTiff8(const CImageTile8* img, int dpi, const std::filesystem::path& path,
               TProgressCallback callback);
bool SaveTiff1(const CImageTile1* img, int dpi, const std::filesystem::path& path,
               TProgressCallback callback);

} // namespace kiln

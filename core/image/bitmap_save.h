#pragma once
// BMP writers for layers at their own depth, uncompressed, with a 40-byte information header,
// the page resolution in pixels per metre and rows bottom-up, each padded to 4 bytes:
//   SaveBitmap24  a 32-bit layer or page flattened onto white, blue, green, red;
//   SaveBitmap8   an 8-bit layer as an index into 256 greys from black, 255 minus the density;
//   SaveBitmap1   a 1-bit layer with the palette black, white; ink is bit 0 (black).
// The file goes out row by row through a temporary file that replaces the target only when the
// whole file was written.
#include "core/base/progress.h"
#include "core/image/image_tile.h"

#include <filesystem>

namespace kiln {

// False when the file cannot be written in full; the old file at path then stays as it was.
// Progress after each row, answer ignored.
bool SaveBitmap24(const CImageTile32* img, const std::filesystem::path& path, int dpi,
                  TProgressCallback callback);
bool SaveBitmap8(const CImageTile8* img, const std::filesystem::path& path, int dpi,
                 TProgressCallback callback);
bool SaveBitmap1(const CImageTile1* img, const std::filesystem::path& path, int dpi,
                 TProgressCallback callback);

} // namespace kiln

#pragma once
// PNG writers for layers and pages, 8 bits per sample, not interlaced, libpng's default
// compression, one sBIT chunk and, given the page's resolution, a pHYs chunk of it (the format
// counts pixels per metre), no other ancillary chunk:
//   SavePng32  colour type 6, R G B A as the image holds them (straight alpha);
//   SavePng24  colour type 2, R G B, the alpha dropped without compositing;
//   SavePng8   colour type 0, 255 minus the ink density of an 8-bit layer;
//   SavePng1   colour type 0 at 8 bits, 0 (black) for a set ink bit, else 255.
// The file goes out row by row through a temporary file that replaces the target only when the
// whole file was written.
#include "core/base/progress.h"
#include "core/image/image_tile.h"

#include <filesystem>

namespace kiln {

// A colour profile to embed; not read yet, so no profile chunk is written.
class CPngColorProfile;

// False when the file cannot be written in full (a full disk, a size libpng refuses); the old
// file at path is then left as it was. Progress after each row, answer ignored. dpi 0 (or less)
// writes no resolution.
bool SavePng32(const std::filesystem::path& path, const CImage32* img, const CPngColorProfile* profile,
               TProgressCallback callback, int dpi = 0);
bool SavePng32(const std::filesystem::path& path, const CImageTile32* img, const CPngColorProfile* profile,
               TProgressCallback callback, int dpi = 0);
bool SavePng24(const std::filesystem::path& path, const CImage32* img, const CPngColorProfile* profile,
               TProgressCallback callback, int dpi = 0);
bool SavePng24(const std::filesystem::path& path, const CImageTile32* img, const CPngColorProfile* profile,
               TProgressCallback callback, int dpi = 0);
bool SavePng8(const std::filesystem::path& path, const CImageTile8* img, TProgressCallback callback,
              int dpi = 0);
bool SavePng1(const std::filesystem::path& path, const CImageTile1* img, TProgressCallback callback,
              int dpi = 0);

} // namespace kiln

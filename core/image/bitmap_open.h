#pragma once
// Readers of uncompressed BMP files into images of their depth, plain or tiled:
//   OpenBitmap24      24-bit files as opaque colour;
//   OpenBitmap8Color  8-bit files as the opaque colours of their palette;
//   OpenBitmap8       8-bit files as ink density, 255 minus the entry's plain mean grey;
//   OpenBitmap1       1-bit files as ink bits, set where the file shows the darker entry.
// CheckBitmapHeader is the probe that picks one of them. Every header field, the palette and
// the rows are checked against the file's size before anything is allocated; a file that does
// not fit is refused whole. Rows are read bottom-up, or top-down for a negative height.
#include "core/base/progress.h"
#include "core/image/image_tile.h"

#include <filesystem>

namespace kiln {

// *dpi is 96 until the headers are read, then the file's horizontal resolution. False for a
// file that is missing, malformed, truncated, compressed or of another depth; the image is left
// as it was unless the rows themselves fail to read or the progress callback, told after each
// row, answers false.
bool OpenBitmap24(CImage32& img, const std::filesystem::path& path, int* dpi, TProgressCallback callback);
bool OpenBitmap24(CImageTile32& img, const std::filesystem::path& path, int* dpi, TProgressCallback callback);
bool OpenBitmap8Color(CImage32& img, const std::filesystem::path& path, int* dpi, TProgressCallback callback);
bool OpenBitmap8Color(CImageTile32& img, const std::filesystem::path& path, int* dpi,
                      TProgressCallback callback);
bool OpenBitmap8(CImage8& img, const std::filesystem::path& path, int* dpi, TProgressCallback callback);
bool OpenBitmap8(CImageTile8& img, const std::filesystem::path& path, int* dpi, TProgressCallback callback);
bool OpenBitmap1(CImage1& img, const std::filesystem::path& path, int* dpi, TProgressCallback callback);
bool OpenBitmap1(CImageTile1& img, const std::filesystem::path& path, int* dpi, TProgressCallback callback);

// True for a file one of the readers above takes: "BM", a depth of 1, 8 or 24, uncompressed,
// and rows that lie inside the file. *depth and *compressed are set once the headers are read
// (so a run-length file reports its depth and compressed = true, and is refused); *color says
// whether an 8-bit file's palette holds a colour other than grey.
bool CheckBitmapHeader(const std::filesystem::path& path, int* depth, bool* compressed, bool* color);

} // namespace kiln

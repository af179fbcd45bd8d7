#pragma once
// Readers of uncompressed 1-bit and 8-bit palette BMP files into plain images: a 1-bit file
// becomes ink bits (the darker palette entry), an 8-bit file ink density (255 - the entry's
// mean grey). Every header field, the palette and the rows are checked against the file's
// size before anything is allocated; a file that does not fit is refused whole.
#include "core/base/progress.h"

#include <filesystem>

namespace kiln {

class CImage1;
class CImage8;

// *dpi is 96 until the headers are read, then the file's horizontal resolution. False for a
// file that is missing, malformed, truncated, compressed or of another depth; the image is left
// as it was unless the rows themselves fail to read. Progress after each row, answer ignored.
bool OpenBitmap1(CImage1& img, const std::filesystem::path& path, int* dpi, TProgressCallback callback);
bool OpenBitmap8(CImage8& img, const std::filesystem::path& path, int* dpi, TProgressCallback callback);

} // namespace kiln

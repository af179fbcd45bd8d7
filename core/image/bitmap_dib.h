#pragma once
// Any bitmap file the system's loader would take, as opaque colour: 1-, 4-, 8-, 16-, 24- and
// 32-bit files, run-length coded ones (RLE8, RLE4), the 12-byte OS/2 header and the longer V4
// and V5 headers, rows bottom-up or top-down. The automatic picture loader reads ".bmp" with it.
#include <filesystem>

namespace kiln {

class CImage32;

// False for a file that is missing or that no bitmap reader takes; false, after the warning
// "Not enough memory", when the image cannot be sized for it.
bool OpenBitmapDIB(CImage32* img, const std::filesystem::path& path);

} // namespace kiln

#pragma once
// JPEG writing through libjpeg-turbo with its defaults at the caller's quality: baseline,
// 4:2:0 chroma, the accurate integer transform. Red, green and blue go out as the image holds
// them; alpha is not composited.
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace kiln {

class CImage32;

// The file goes out row by row through a temporary file that replaces the target only when the
// whole file was written; false (the old file as it was) when anything fails. A dpi of 1 to
// 65535 goes into the JFIF header as dots per inch; otherwise the header gives only the aspect.
bool SaveJpeg(const CImage32* src, const std::filesystem::path& path, int quality, int dpi = 0);
// The coded picture in a block from the C allocator, which the caller frees with free; false,
// with no block, when coding fails.
bool SaveJpegStream(const CImage32* src, int quality, uint8_t** block, size_t* length);

} // namespace kiln

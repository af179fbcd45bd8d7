#pragma once
// Finds the ICC profile embedded in a picture file without decoding the picture: the "iCCP"
// chunk of a PNG file (wherever it stands among the chunks) and the "ICC_PROFILE" APP2
// segments of a JPEG file (joined in the order of their sequence numbers). Both read a byte
// source and check every length against the bytes left before reading or allocating; a
// damaged or hostile file yields no profile.
#include "core/engine/byte_source.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiln {

// The most an embedded profile may inflate to: what JPEG's 255 segments can carry. Real
// profiles are far smaller.
constexpr size_t kIccProfileLimit = size_t(16) << 20;

// True with the inflated profile when the PNG file holds an "iCCP" chunk with a name of 1 to 79
// bytes, compression method 0 and a zlib stream that ends within the chunk and the limit.
bool ScanPngIccProfile(CByteSource& src, std::vector<uint8_t>& profile);
// True with the joined profile when the JPEG file holds "ICC_PROFILE" APP2 segments before its
// image data. Other APP2 segments (such as a camera's MPF) are passed over.
bool ScanJpegIccProfile(CByteSource& src, std::vector<uint8_t>& profile);

} // namespace kiln

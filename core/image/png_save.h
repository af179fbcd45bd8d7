#pragma once
// Writes a plain 32-bit image as an 8-bit RGBA PNG (straight alpha, as the image holds it),
// through a temporary file that replaces the target only when the whole file went out.
#include "core/base/progress.h"

#include <filesystem>

namespace kiln {

class CImage32;
// A colour profile to embed; not read yet, so no profile chunk is written.
class CPngColorProfile;

// False when the file cannot be written in full (a full disk, a size libpng refuses); the old
// file at path is then left as it was. Progress after each row, answer ignored.
bool SavePng32(const std::filesystem::path& path, const CImage32* img, const CPngColorProfile* profile,
               TProgressCallback callback);

} // namespace kiln

#pragma once
// The size of a picture or document read from its header alone, so that a caller can refuse a
// file before decoding a single pixel: PNG, BMP, PSD, JPEG and ".wqm" (its XML summary). The
// kind is chosen by the lower-cased extension, as the readers choose theirs.
#include <filesystem>

namespace kiln {

// False when the kind has no probe here or the header cannot be read; the sizes are then left
// as they were.
bool ReadPictureSize(const std::filesystem::path& path, int* width, int* height);

} // namespace kiln

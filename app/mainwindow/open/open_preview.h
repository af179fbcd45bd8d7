#pragma once
// The open dialog's picture of the file under the cursor: a ".wqm" its stored thumbnail, a ".psd"
// the JPEG thumbnail it holds, a ".png" its picture flattened onto white, read a row at a time
// into the preview box so a large file never stands whole in memory. Other files have none.
#include "core/image/image32.h"

#include <filesystem>

namespace kiln {

// The picture of the file, opaque, into preview; false when the file has none (another kind, a
// PNG that cannot be read or announces a side past the largest page). An unreadable ".wqm" or
// ".psd" still shows: a 1 x 1 or the checkerboard of its reader. A PNG larger than the box is
// fitted into it with its aspect kept.
bool LoadOpenPreview(const std::filesystem::path& path, int boxWidth, int boxHeight, CImage32& preview);

} // namespace kiln

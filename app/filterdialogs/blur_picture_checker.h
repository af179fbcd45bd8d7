#pragma once
// The light grey squares of the checker the blur dialogs draw behind their pictures, on white.
#include "core/image/pixel_types.h"

namespace kiln {

inline constexpr TBpp32 kBlurPictureChecker{0xE8, 0xE8, 0xE8, 0xFF};

} // namespace kiln

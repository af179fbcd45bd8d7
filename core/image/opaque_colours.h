#pragma once
// The opaque colours the views, panels and previews draw with by name.
#include "core/image/pixel_types.h"

namespace kiln {

inline constexpr TBpp32 kWhite = Bpp32(0xFFFFFFFF);
inline constexpr TBpp32 kBlack = Bpp32(0xFF000000);
inline constexpr TBpp32 kGrey = Bpp32(0xFF808080);
inline constexpr TBpp32 kRed = Bpp32(0xFFFF0000);
inline constexpr TBpp32 kGreen = Bpp32(0xFF00FF00);

} // namespace kiln

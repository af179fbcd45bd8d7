#pragma once
// The per-pixel filters of the plain images' Filter member.
#include "core/image/pixel_types.h"

#include <cstdint>

namespace kiln {

enum TFilterType : int32_t {
    FilterAnd = 0,
    FilterOr = 1,
    FilterXor = 2,
    FilterNot = 3,         // all bits, alpha included
    FilterUnder = 4,       // 32-bit: the pixel over the colour, keeping the colour's alpha
    FilterLumaToAlpha = 5, // 32-bit: the colour's R, G, B; alpha scaled by the pixel's darkness
    FilterGray = 6,        // 32-bit: R = G = B = luma, alpha kept
};

// Applies the filter to one pixel; other types leave it.
void FilterPixel(TBpp32& p, TFilterType type, TBpp32 c);
void FilterPixel(TBpp8& p, TFilterType type, TBpp8 c);

} // namespace kiln

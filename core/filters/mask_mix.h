#pragma once
// A filtered value mixed with the unfiltered one by selection mask value m: m = 255 takes the
// filtered value, otherwise each channel (alpha too, straight values) is (filtered m + source
// (255 - m)) / 255, truncated.
#include "core/image/pixel_types.h"

#include <cstdint>

namespace kiln {

inline uint8_t MixByMask(uint8_t filtered, uint8_t source, int m) {
    return uint8_t((filtered * m + source * (255 - m)) / 255);
}

inline TBpp32 MixByMask(TBpp32 filtered, TBpp32 source, int m) {
    if (m == 255) return filtered;
    const int k = 255 - m;
    return TBpp32{
        uint8_t((filtered.b * m + source.b * k) / 255), uint8_t((filtered.g * m + source.g * k) / 255),
        uint8_t((filtered.r * m + source.r * k) / 255), uint8_t((filtered.a * m + source.a * k) / 255)};
}

inline TBpp8 MixByMask(TBpp8 filtered, TBpp8 source, int m) {
    if (m == 255) return filtered;
    return TBpp8{uint8_t((filtered.v * m + source.v * (255 - m)) / 255)};
}

} // namespace kiln

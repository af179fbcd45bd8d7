#pragma once
// CMYK pixels of a PSD file to RGB. The file stores each ink as 255 - amount (255 is no ink).
// With an embedded profile Little CMS converts them to the display profile or to sRGB; without
// one the plain formula multiplies each colour's ink with the black.
#include "core/image/pixel_types.h"

#include <lcms2.h>

#include <cstdint>
#include <vector>

namespace kiln {

// The plain formula: red = C x K / 255 of the stored values (truncated), green from M, blue from Y.
TBpp32 CMYK2RGB(uint8_t c, uint8_t m, uint8_t y, uint8_t k, uint8_t alpha);

class CPSDCmykConverter {
public:
    CPSDCmykConverter() = default;
    ~CPSDCmykConverter();
    CPSDCmykConverter(const CPSDCmykConverter&) = delete;
    CPSDCmykConverter& operator=(const CPSDCmykConverter&) = delete;

    // A perceptual transform from the embedded profile to the target profile's bytes, or to
    // sRGB when target is empty; false, converting by the formula, when either does not open.
    bool Create(const std::vector<uint8_t>& embedded, const std::vector<uint8_t>& target);
    // Pixels holding the stored C, M, Y, K in red, green, blue, alpha become RGB with the
    // alpha given (null: opaque).
    void Convert(TBpp32* pixels, const uint8_t* alpha, int count);

private:
    cmsHTRANSFORM m_transform = nullptr;
    std::vector<uint8_t> m_inks;
    std::vector<uint8_t> m_rgb;
};

} // namespace kiln

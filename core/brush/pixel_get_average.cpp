/*
 * Sums the pixels at the truncated points in 64-bit integers and divides once at the end, rounding
 * down.
 */
#include "core/brush/pixel_get_average.h"

#include "core/base/numeric.h"

#include <cstdint>

namespace kiln {

namespace {

template <class Tile> auto Sample(const Tile& image, const CVector2<double>& p) {
    return image.PixelGet(TruncToInt(p.x), TruncToInt(p.y));
}

} // namespace

TBpp32 PixelGetAverage(const CImageTile32& image, const std::vector<CVector2<double>>& points) {
    uint64_t a = 0, r = 0, g = 0, b = 0;
    for (const CVector2<double>& p : points) {
        const TBpp32 c = Sample(image, p);
        a += c.a, r += uint64_t(c.r) * c.a, g += uint64_t(c.g) * c.a, b += uint64_t(c.b) * c.a;
    }
    // An empty list also ends here, so neither divisor below can be zero.
    if (a == 0) return TBpp32{0, 0, 0, 0};
    // Colour divides by the summed alpha, alpha by the point count: one opaque and one clear
    // sample give the opaque one's colour at alpha 127.
    return TBpp32{uint8_t(b / a), uint8_t(g / a), uint8_t(r / a), uint8_t(a / points.size())};
}

TBpp8 PixelGetAverage(const CImageTile8& image, const std::vector<CVector2<double>>& points) {
    if (points.empty()) return TBpp8{0};
    uint64_t sum = 0;
    for (const CVector2<double>& p : points) sum += Sample(image, p).v;
    return TBpp8{uint8_t(sum / points.size())};
}

} // namespace kiln

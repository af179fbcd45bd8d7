/*
 * Carries a stroke's paint in doubles, so that changes smaller than one byte step still add up
 * over many dabs. Initialize32 or Initialize8 has to run first, because it sets both the carried
 * colour and the refill that every later mix pulls towards. The 8-bit pair works on red alone.
 */
#include "core/brush/water_color.h"

#include "core/image/color_helpers.h"

#include <algorithm>

namespace kiln {

namespace {

// A carried channel as a byte, truncated; rates outside 0..1 cannot wrap it.
uint8_t ChannelByte(double v) {
    return uint8_t(std::clamp(v, 0.0, 255.0));
}

void MixChannel(double& carried, double sample, double weight, double refill, double refillRate) {
    const double m = carried + (sample - carried) * weight;
    carried = m + (refill - m) * refillRate;
}

} // namespace

void CWaterColor::Initialize32(TBpp32 picked, TBpp32 brush, double pickup) {
    const double k = picked.a / 255.0 * pickup;
    red = brush.r + (picked.r - brush.r) * k;
    green = brush.g + (picked.g - brush.g) * k;
    blue = brush.b + (picked.b - brush.b) * k;
    refill = brush;
}

void CWaterColor::Mix32(TBpp32 c1, TBpp32 c2, TBpp32 c3, TBpp32 c4, double mixing, double refillRate) {
    const TBpp32 c[4] = {c1, c2, c3, c4};
    double alphas = 0, r = 0, g = 0, b = 0;
    for (const TBpp32& s : c) {
        alphas += s.a;
        r += s.r * s.a;
        g += s.g * s.a;
        b += s.b * s.a;
    }
    // Transparent samples give black, but with weight 0.
    if (alphas > 0) r /= alphas, g /= alphas, b /= alphas;
    // Two opaque and two clear samples have a mean alpha of 0.5, so mixing 0.8 weighs 0.4.
    const double weight = mixing * (alphas / 4.0 / 255.0);
    MixChannel(red, r, weight, refill.r, refillRate);
    MixChannel(green, g, weight, refill.g, refillRate);
    MixChannel(blue, b, weight, refill.b, refillRate);
}

TBpp32 CWaterColor::Color32() const {
    return TBpp32{ChannelByte(blue), ChannelByte(green), ChannelByte(red), 255};
}

void CWaterColor::Initialize8(TBpp32 picked, TBpp32 brush, double pickup) {
    // Brightness is inverted into density here, while picked.r is used as a density already.
    const int d = 255 - ARGB2Y(brush);
    refill = TBpp32{0, 0, uint8_t(d), 0};
    red = d + (picked.r - d) * pickup;
}

void CWaterColor::Mix8(TBpp32 c1, TBpp32 c2, TBpp32 c3, TBpp32 c4, double mixing, double refillRate) {
    const double mean = (c1.r + c2.r + c3.r + c4.r) / 4.0;
    MixChannel(red, mean, mixing, refill.r, refillRate);
}

TBpp8 CWaterColor::Color8() const {
    return TBpp8{ChannelByte(red)};
}

} // namespace kiln

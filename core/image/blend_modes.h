#pragma once
// The value of each layer mode before it is weighed by the source's opacity. The separable
// modes work on one channel: source s and destination d, both 0..255, give the blended
// channel 0..255. The four HSL modes work on whole colours through the HCL model.
#include "core/image/blend_table.h"
#include "core/image/pixel_math.h"
#include "core/image/pixel_types.h"

#include <algorithm>

namespace kiln::blend_mode {

constexpr int Multiply(int s, int d) {
    return Div255(s * d);
}
// s + 1 and 256 - s are never 0, so divide, dodge and burn clamp instead of testing.
constexpr int Divide(int s, int d) {
    return std::min(255, (d * 256) / (s + 1));
}
// 511 - 2d on the light side, not 510 - 2d: overlay of black onto white gives 254.
constexpr int Overlay(int s, int d) {
    return d < 128 ? Div255(2 * d * s) : 255 - Div255((511 - 2 * d) * (255 - s));
}
constexpr int Screen(int s, int d) {
    return 255 - Div255((255 - s) * (255 - d));
}
constexpr int Lighten(int s, int d) {
    return std::max(s, d);
}
constexpr int Darken(int s, int d) {
    return std::min(s, d);
}
constexpr int Difference(int s, int d) {
    return s > d ? s - d : d - s;
}
constexpr int Exclusion(int s, int d) {
    return s + d - Div255(2 * s * d);
}
constexpr int Dodge(int s, int d) {
    return std::min(255, (d * 256) / (256 - s));
}
constexpr int Burn(int s, int d) {
    const int q = ((255 - d) * 256) / (s + 1);
    return q >= 256 ? 0 : 255 - q;
}
constexpr int SoftLight(int s, int d) {
    if (s >= 128) return Div255(2 * (255 - s) * d) + Div255((2 * s - 255) * _gBlendTbl.Sqrt()[d]);
    return Div255(2 * s * d) + Div255(Div255((255 - 2 * s) * d * d));
}
constexpr int HardLight(int s, int d) {
    return s >= 128 ? 255 - Div255((510 - 2 * d) * (255 - s)) : Div255(2 * d * s);
}

// Blended R, G, B of source s over destination d, each from HCL2RGB of: the source's hue with
// the destination's chroma and luma; the source's chroma; the source's hue and chroma; the
// source's luma.
void HslHue(const TBpp32& s, const TBpp32& d, int& r, int& g, int& b);
void HslSaturation(const TBpp32& s, const TBpp32& d, int& r, int& g, int& b);
void HslColor(const TBpp32& s, const TBpp32& d, int& r, int& g, int& b);
void HslLuminosity(const TBpp32& s, const TBpp32& d, int& r, int& g, int& b);

} // namespace kiln::blend_mode

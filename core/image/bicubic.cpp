/*
 * Weighs four neighbouring samples by their distance from the wanted position, then rounds and
 * clamps the sum. Colour with partial alpha is weighted by alpha as well and divided by the
 * resulting alpha.
 */
#include "core/image/bicubic.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

// The kernel is 1 at distance 0 and 0 at 1 and 2, so t = 0 returns p1 exactly. At t = 0.5 the
// weights are -0.09375, 0.59375, 0.59375, -0.09375.
float Kernel(float d) {
    if (d <= 1.0f) return 1.25f * d * d * d - 2.25f * d * d + 1.0f;
    if (d <= 2.0f) return -0.75f * d * d * d + 3.75f * d * d - 6.0f * d + 3.0f;
    return 0.0f;
}

uint8_t ClampTo(int v, int a, int b, int c, int d) {
    return uint8_t(std::clamp(v, std::min({a, b, c, d}), std::max({a, b, c, d})));
}

} // namespace

CBicubicFloat::Weights::Weights(float t)
    : w{Kernel(std::fabs(1.0f + t)), Kernel(std::fabs(t)), Kernel(std::fabs(1.0f - t)),
        Kernel(std::fabs(2.0f - t))} {}

TBpp32 CBicubicFloat::Get4(TBpp32 p0, TBpp32 p1, TBpp32 p2, TBpp32 p3, const Weights& k) {
    if (p0 == p1 && p0 == p2 && p0 == p3) return p0;
    const TBpp32 p[4] = {p0, p1, p2, p3};
    const bool opaque = p0.a + p1.a + p2.a + p3.a == 1020;
    float alphaSum = 0.0f;
    for (int i = 0; i < 4; ++i) alphaSum += k.w[i] * float(p[i].a);
    const int alpha = opaque ? 255 : int(alphaSum + 0.45f);
    // Red 200, 200, 0, 0 with alpha 255, 255, 0, 0 at t = 0.5 sums to 25500; divided by alpha 127
    // it stays 200, undarkened by the transparent samples.
    auto channel = [&](uint8_t TBpp32::*c) {
        float sum = 0.0f;
        for (int i = 0; i < 4; ++i)
            sum += opaque ? k.w[i] * float(p[i].*c) : float(p[i].*c) * k.w[i] * float(p[i].a);
        int v = int(sum + 0.45f);
        if (!opaque && alpha != 0) v /= alpha;
        return ClampTo(v, p0.*c, p1.*c, p2.*c, p3.*c);
    };
    TBpp32 out;
    out.b = channel(&TBpp32::b);
    out.g = channel(&TBpp32::g);
    out.r = channel(&TBpp32::r);
    out.a = ClampTo(alpha, p0.a, p1.a, p2.a, p3.a);
    return out;
}

TBpp8 CBicubicFloat::Get4(TBpp8 p0, TBpp8 p1, TBpp8 p2, TBpp8 p3, const Weights& k) {
    if (p0 == p1 && p0 == p2 && p0 == p3) return p0;
    const float sum = k.w[0] * p0.v + k.w[1] * p1.v + k.w[2] * p2.v + k.w[3] * p3.v;
    return TBpp8{ClampTo(int(sum + 0.45f), p0.v, p1.v, p2.v, p3.v)};
}

} // namespace kiln

#pragma once
// Small helpers on single colours: luma and lightness, red/blue swapping, colour distances,
// the fixed accent colours of the engine-drawn panels and black/white/grey tests.
// Alpha is ignored unless a helper says otherwise.
#include "core/image/pixel_types.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace kiln {

// Luma with weights that sum to 65535, so white stays 255.
constexpr int ARGB2Y(const TBpp32& c) {
    return (c.r * 19595 + c.g * 38469 + c.b * 7471) / 65535;
}
constexpr int ARGB2Y(const TBpp32* c) {
    return ARGB2Y(*c);
}
// Plain mean of the three colour channels.
constexpr int ARGB2Y2(const TBpp32& c) {
    return (c.r + c.g + c.b) / 3;
}
constexpr int ARGB2Y2(const TBpp32* c) {
    return ARGB2Y2(*c);
}
// HSL lightness: the mean of the largest and the smallest channel.
constexpr int ARGB2L(const TBpp32& c) {
    return (std::max({c.r, c.g, c.b}) + std::min({c.r, c.g, c.b})) >> 1;
}

constexpr void RGB2BGR(TBpp32& c) {
    std::swap(c.r, c.b);
}
constexpr void RGB2BGR(TBpp32* c) {
    RGB2BGR(*c);
}
// The same on a colour word: bits 0-7 and 16-23 change places. Taken as uint32_t, because
// unsigned long is 64 bits wide here.
constexpr void RGB2BGR(uint32_t* word) {
    *word = (*word & 0xff00ff00u) | (*word & 0xffu) << 16 | (*word >> 16 & 0xffu);
}

// Squared RGB distance, 0..195075.
constexpr int Distance(const TBpp32& a, const TBpp32& b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}
constexpr int Distance(const TBpp8& a, const TBpp8& b) {
    return a.v > b.v ? a.v - b.v : b.v - a.v;
}
constexpr int Distance(const TBpp1& a, const TBpp1& b) {
    return (a.v & 1) == (b.v & 1) ? 0 : 255;
}
// A colour and a grey level are never told apart.
constexpr int Distance(const TBpp32&, const TBpp8&) {
    return 0;
}

namespace detail {
// A third of the summed channel differences, at least 1 for any difference, at most 255.
constexpr int MeanDifference(int sum) {
    return sum == 0 ? 0 : std::min(255, std::max(1, sum / 3));
}
constexpr int AbsDiff(int a, int b) {
    return a > b ? a - b : b - a;
}
} // namespace detail

// Mean absolute difference over A, R, G and B.
constexpr int DistanceM(const TBpp32& x, const TBpp32& y) {
    using detail::AbsDiff;
    return detail::MeanDifference(AbsDiff(x.a, y.a) + AbsDiff(x.r, y.r) + AbsDiff(x.g, y.g) +
                                  AbsDiff(x.b, y.b));
}
constexpr int DistanceM(const TBpp8& a, const TBpp8& b) {
    return Distance(a, b);
}
constexpr int DistanceM(const TBpp1& a, const TBpp1& b) {
    return Distance(a, b);
}
// As DistanceM over R, G and B only.
constexpr int DistanceM3(const TBpp32& x, const TBpp32& y) {
    using detail::AbsDiff;
    return detail::MeanDifference(AbsDiff(x.r, y.r) + AbsDiff(x.g, y.g) + AbsDiff(x.b, y.b));
}

// Accent colours with which panels, lists and track bars draw selected entries and fills.
constexpr TBpp32 UIColorHighlight() {
    return Bpp32(0xFF80C4F7);
}
constexpr TBpp32 UIColorHighlight2() {
    return Bpp32(0xFFC8E3F3);
}
constexpr TBpp32 UIColorHighlight3() {
    return Bpp32(0xFF3399FF);
}

constexpr bool IsBlack(TBpp32 c) {
    return c.r == 0 && c.g == 0 && c.b == 0;
}
constexpr bool IsWhite(TBpp32 c) {
    return c.r == 255 && c.g == 255 && c.b == 255;
}
constexpr bool IsBH(TBpp32 c) {
    return IsBlack(c) || IsWhite(c);
}
// True when every one of the n colours is grey (R = G = B); true for n <= 0.
constexpr bool IsGrayscale(const TBpp32* p, int n) {
    for (int i = 0; i < n; ++i)
        if (p[i].r != p[i].g || p[i].g != p[i].b) return false;
    return true;
}

} // namespace kiln

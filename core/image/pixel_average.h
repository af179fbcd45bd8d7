#pragma once
// The average of a 2 x 2 block of pixels p[0], p[1], p[stride], p[stride + 1] (stride in
// pixels), with which half-size images are built.
#include "core/image/pixel_types.h"

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace kiln {

namespace detail {
template <class Pixel> constexpr uint64_t SumOf4(const Pixel* p, int stride, auto channel) {
    return uint64_t(p[0].*channel) + p[1].*channel + p[stride].*channel + p[stride + 1].*channel;
}
} // namespace detail

// For blocks known to be opaque: colours averaged whatever the alphas, the result opaque.
template <class Pixel>
requires std::is_same_v<Pixel, TBpp32> || std::is_same_v<Pixel, TBpp64>
constexpr Pixel PixelGetAverage2x2Fast(const Pixel* p, int stride) {
    using C = typename Pixel::Channel;
    return Pixel{C(detail::SumOf4(p, stride, &Pixel::b) >> 2), C(detail::SumOf4(p, stride, &Pixel::g) >> 2),
                 C(detail::SumOf4(p, stride, &Pixel::r) >> 2), C(ChannelMax(Pixel{}))};
}

// Colours are weighted by their alpha, so transparent pixels lend no colour.
constexpr TBpp32 PixelGetAverage2x2(const TBpp32* p, int stride) {
    const int sumA = int(detail::SumOf4(p, stride, &TBpp32::a));
    if (sumA == 0) return TBpp32{0, 0, 0, 0};
    if (sumA == 4 * 255) return PixelGetAverage2x2Fast(p, stride);
    int b = 0, g = 0, r = 0;
    for (const TBpp32* x : {p, p + 1, p + stride, p + stride + 1})
        b += x->b * x->a, g += x->g * x->a, r += x->r * x->a;
    return TBpp32{uint8_t(b / sumA), uint8_t(g / sumA), uint8_t(r / sumA), uint8_t(sumA >> 2)};
}

// The weights are the alphas shifted down by 2; four nearly transparent pixels give nothing.
constexpr TBpp64 PixelGetAverage2x2(const TBpp64* p, int stride) {
    const uint64_t sumA = detail::SumOf4(p, stride, &TBpp64::a);
    if (sumA <= 3) return TBpp64{0, 0, 0, 0};
    if (sumA == 4 * 65535) return PixelGetAverage2x2Fast(p, stride);
    uint64_t b = 0, g = 0, r = 0;
    for (const TBpp64* x : {p, p + 1, p + stride, p + stride + 1}) {
        const uint64_t w = x->a >> 2;
        b += x->b * w, g += x->g * w, r += x->r * w;
    }
    const uint64_t n = sumA >> 2;
    return TBpp64{uint16_t(b / n), uint16_t(g / n), uint16_t(r / n), uint16_t(n)};
}

constexpr TBpp16 PixelGetAverage2x2(const TBpp16* p, int stride) {
    return TBpp16{uint16_t(detail::SumOf4(p, stride, &TBpp16::v) >> 2)};
}

constexpr TBpp8 PixelGetAverage2x2(const TBpp8* p, int stride) {
    return TBpp8{uint8_t(detail::SumOf4(p, stride, &TBpp8::v) >> 2)};
}

} // namespace kiln

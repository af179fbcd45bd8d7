#pragma once
// The normal blend of one source pixel into one destination pixel for every pixel format, and
// the add and subtract of grey values. Each takes the destination, the source and an opacity
// (8-bit for 8- and 32-bit destinations, 16-bit for 16- and 64-bit ones) and writes in place.
// "DA" forms composite onto a destination with its own alpha; the others keep its alpha.
#include "core/image/pixel_math.h"
#include "core/image/pixel_types.h"

#include <algorithm>
#include <cstdint>

namespace kiln {

// Normal blend, destination alpha kept; the opaque case is a plain copy of R, G, B.
inline void PixelSet(TBpp32* d, const TBpp32* s, uint8_t o) {
    if (o == 0 || s->a == 0) return;
    if (s->a == 255 && o == 255) {
        d->r = s->r, d->g = s->g, d->b = s->b;
        return;
    }
    const int w = s->a == 255 ? o : o == 255 ? s->a : Div255(o * s->a);
    d->r = uint8_t(Div255(w * s->r + d->r * (255 - w)));
    d->g = uint8_t(Div255(w * s->g + d->g * (255 - w)));
    d->b = uint8_t(Div255(w * s->b + d->b * (255 - w)));
}

// Alpha compositing: the result alpha is the union of both; channels that already agree stay.
inline void PixelSetDA(TBpp32* d, const TBpp32* s, uint8_t o) {
    const int A = o * s->a, c = Div255(A), dA = d->a;
    const int U = A + 255 * dA - c * dA;
    if (U == 0) return;
    const int keep = dA * (255 - c);
    auto mix = [&](uint8_t& dc, uint8_t sc) {
        if (dc != sc) dc = uint8_t((dc * keep + sc * A) / U);
    };
    mix(d->r, s->r), mix(d->g, s->g), mix(d->b, s->b);
    d->a = uint8_t(Div255(U));
}

inline void PixelSet(TBpp64* d, const TBpp64* s, uint16_t o) {
    if (o == 0 || s->a == 0) return;
    if (s->a == 65535 && o == 65535) {
        d->r = s->r, d->g = s->g, d->b = s->b;
        return;
    }
    const uint64_t w = s->a == 65535 ? o : o == 65535 ? s->a : Div65535(uint64_t(s->a) * o);
    auto mix = [w](uint16_t& dc, uint16_t sc) { dc = uint16_t(Div65535(dc * (65535 - w) + sc * w)); };
    mix(d->r, s->r), mix(d->g, s->g), mix(d->b, s->b);
}

// Unlike the 32-bit form, the emptiness test and the division use the 16-bit union alpha.
inline void PixelSetDA(TBpp64* d, const TBpp64* s, uint16_t o) {
    const uint64_t A = uint64_t(o) * s->a, b = Div65535(A), dA = d->a;
    const uint64_t f = Div65535(A + 65535 * dA - b * dA);
    if (f == 0) return;
    const uint64_t l = Div65535(dA * (65535 - b));
    auto mix = [&](uint16_t& dc, uint16_t sc) {
        if (dc != sc) dc = uint16_t((l * dc + b * sc) / f);
    };
    mix(d->r, s->r), mix(d->g, s->g), mix(d->b, s->b);
    d->a = uint16_t(f);
}

// A 64-bit source into a 32-bit destination, by the high bytes of its channels.
inline void PixelSet(TBpp32* d, const TBpp64* s, uint8_t o) {
    const int w = Div255((o * s->a) >> 8);
    auto mix = [w](uint8_t& dc, uint16_t sc) { dc = uint8_t(Div255(w * (sc >> 8) + dc * (255 - w))); };
    mix(d->r, s->r), mix(d->g, s->g), mix(d->b, s->b);
}

inline void PixelSet(TBpp16* d, const TBpp16* s, uint16_t o) {
    if (o == 0) return;
    if (o == 65535) {
        *d = *s;
        return;
    }
    d->v = uint16_t((uint32_t(o) * s->v + uint32_t(65535 - o) * d->v) >> 16);
}

inline void PixelSet(TBpp8* d, const TBpp8* s, uint8_t o) {
    if (o == 0) return;
    if (o == 255) {
        *d = *s;
        return;
    }
    d->v = uint8_t((o * s->v + (255 - o) * d->v) / 255);
}

inline void PixelSetAdd(TBpp8* d, const TBpp8* s, uint8_t o) {
    d->v = uint8_t(std::min(255, d->v + (o * s->v) / 255));
}

inline void PixelSetSub(TBpp8* d, const TBpp8* s, uint8_t o) {
    d->v = uint8_t(std::max(0, d->v - (o * s->v) / 255));
}

} // namespace kiln

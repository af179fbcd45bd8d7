#pragma once
// The layer modes of 32-bit colour: how one source pixel, scaled by an opacity, is combined
// into one destination pixel. Each takes the destination, the source and the opacity and
// writes in place.
// - PixelSet<Mode>: the destination alpha is never written; the source alpha times the opacity
//   weighs the mode's result against the destination colour.
// - PixelSet<Mode>DA: the destination may be transparent; the result alpha is the union of both
//   alphas and the mode's result counts as far as the destination is there (MergeOpDA).
// The normal blends of every format are in blend_normal.h, included here so that one include
// brings every PixelSet overload.
#include "core/image/blend_modes.h"
#include "core/image/blend_normal.h"
#include "core/image/pixel_math.h"
#include "core/image/pixel_types.h"

#include <algorithm>
#include <cstdint>

namespace kiln {

// Last step of the destination-alpha modes: mixes the mode's result r, g, b with the plain
// alpha composite by a share e that grows with the union alpha and the destination's alpha,
// then writes the whole pixel. r, g, b come back as the final channels, U as the final alpha.
// dA is the destination alpha, A = opacity x source alpha (255² scale), c = Div255(A) and
// U = A + 255 dA - c dA the union alpha (255² scale, not 0).
inline void MergeOpDA(const int& dA, const int& c, const int& A, int& U, int& r, int& g, int& b, TBpp32* d,
                      const TBpp32* s) {
    int e = (U + 510) >> 8;
    if (dA != 255) e = Div255(e * dA);
    if (e <= 254) {
        auto mix = [&](int dc, int sc, int blended) {
            const int composite = (A * sc + dc * (255 - c) * dA) / U;
            return Div255(composite * (255 - e) + e * blended);
        };
        r = mix(d->r, s->r, r), g = mix(d->g, s->g, g), b = mix(d->b, s->b, b);
    }
    U = Div255(U);
    *d = TBpp32{uint8_t(b), uint8_t(g), uint8_t(r), uint8_t(U)};
}

namespace blend_detail {

// A mode gives the blended R, G, B of a source over a destination.
using MixFn = void (*)(const TBpp32& s, const TBpp32& d, int& r, int& g, int& b);

template <int (*F)(int, int)>
inline void PerChannel(const TBpp32& s, const TBpp32& d, int& r, int& g, int& b) {
    r = F(s.r, d.r), g = F(s.g, d.g), b = F(s.b, d.b);
}

// Weighs the blended r, g, b against the destination's own channels: w/255 of the blend.
inline void TowardDestination(const TBpp32* d, int w, int& r, int& g, int& b) {
    r = Div255(r * w + d->r * (255 - w));
    g = Div255(g * w + d->g * (255 - w));
    b = Div255(b * w + d->b * (255 - w));
}

template <MixFn Mix> inline void KeepAlpha(TBpp32* d, const TBpp32* s, uint8_t o) {
    const int w = Div255(o * s->a);
    if (w == 0) return;
    int r, g, b;
    Mix(*s, *d, r, g, b);
    if (w < 255) TowardDestination(d, w, r, g, b);
    d->r = uint8_t(r), d->g = uint8_t(g), d->b = uint8_t(b);
}

// The coverage terms of the destination-alpha forms.
struct Coverage {
    int dA, A, c, U;
};
inline Coverage CoverageOf(const TBpp32* d, const TBpp32* s, uint8_t o) {
    const int A = o * s->a, c = Div255(A), dA = d->a;
    return {dA, A, c, A + 255 * dA - c * dA};
}

template <MixFn Mix> inline void OntoAlpha(TBpp32* d, const TBpp32* s, uint8_t o) {
    Coverage k = CoverageOf(d, s, o);
    if (k.U == 0) return; // nothing on either side
    int r, g, b;
    Mix(*s, *d, r, g, b);
    // First pull the result toward the destination by the source's own alpha.
    if (k.c <= 254) TowardDestination(d, k.c, r, g, b);
    MergeOpDA(k.dA, k.c, k.A, k.U, r, g, b, d, s);
}

} // namespace blend_detail

// Alpha-keeping modes.

inline void PixelSetAdd(TBpp32* d, const TBpp32* s, uint8_t o) {
    const int w = Div255(o * s->a);
    d->r = uint8_t(std::min(255, d->r + Div255(w * s->r)));
    d->g = uint8_t(std::min(255, d->g + Div255(w * s->g)));
    d->b = uint8_t(std::min(255, d->b + Div255(w * s->b)));
}
inline void PixelSetSub(TBpp32* d, const TBpp32* s, uint8_t o) {
    const int w = Div255(o * s->a);
    d->r = uint8_t(std::max(0, d->r - Div255(w * s->r)));
    d->g = uint8_t(std::max(0, d->g - Div255(w * s->g)));
    d->b = uint8_t(std::max(0, d->b - Div255(w * s->b)));
}
inline void PixelSetMul(TBpp32* d, const TBpp32* s, uint8_t o) {
    if (s->r == 255 && s->g == 255 && s->b == 255) return; // multiplying by white changes nothing
    blend_detail::KeepAlpha<blend_detail::PerChannel<blend_mode::Multiply>>(d, s, o);
}

inline void PixelSetDiv(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::KeepAlpha<blend_detail::PerChannel<blend_mode::Divide>>(d, s, o);
}
inline void PixelSetOverlay(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::KeepAlpha<blend_detail::PerChannel<blend_mode::Overlay>>(d, s, o);
}
inline void PixelSetScreen(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::KeepAlpha<blend_detail::PerChannel<blend_mode::Screen>>(d, s, o);
}
inline void PixelSetLight(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::KeepAlpha<blend_detail::PerChannel<blend_mode::Lighten>>(d, s, o);
}
inline void PixelSetDark(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::KeepAlpha<blend_detail::PerChannel<blend_mode::Darken>>(d, s, o);
}
inline void PixelSetDiff(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::KeepAlpha<blend_detail::PerChannel<blend_mode::Difference>>(d, s, o);
}
inline void PixelSetExclusion(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::KeepAlpha<blend_detail::PerChannel<blend_mode::Exclusion>>(d, s, o);
}
inline void PixelSetDodge(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::KeepAlpha<blend_detail::PerChannel<blend_mode::Dodge>>(d, s, o);
}
inline void PixelSetBurn(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::KeepAlpha<blend_detail::PerChannel<blend_mode::Burn>>(d, s, o);
}
inline void PixelSetSoftLight(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::KeepAlpha<blend_detail::PerChannel<blend_mode::SoftLight>>(d, s, o);
}
inline void PixelSetHardLight(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::KeepAlpha<blend_detail::PerChannel<blend_mode::HardLight>>(d, s, o);
}

// The hue of a grey destination is undefined, so the alpha-keeping hue blend leaves it alone.
inline void PixelSetHslHue(TBpp32* d, const TBpp32* s, uint8_t o) {
    if (d->r == d->g && d->g == d->b) return;
    blend_detail::KeepAlpha<blend_mode::HslHue>(d, s, o);
}
inline void PixelSetHslSaturation(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::KeepAlpha<blend_mode::HslSaturation>(d, s, o);
}
inline void PixelSetHslColor(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::KeepAlpha<blend_mode::HslColor>(d, s, o);
}
inline void PixelSetHslLuminosity(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::KeepAlpha<blend_mode::HslLuminosity>(d, s, o);
}

// Destination-alpha modes.

// Add is not pulled toward the destination: the effective source alpha already scales it.
inline void PixelSetAddDA(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::Coverage k = blend_detail::CoverageOf(d, s, o);
    if (k.U == 0) return;
    int r = std::min(255, d->r + Div255(k.c * s->r));
    int g = std::min(255, d->g + Div255(k.c * s->g));
    int b = std::min(255, d->b + Div255(k.c * s->b));
    MergeOpDA(k.dA, k.c, k.A, k.U, r, g, b, d, s);
}
inline void PixelSetMulDA(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::OntoAlpha<blend_detail::PerChannel<blend_mode::Multiply>>(d, s, o);
}
inline void PixelSetDivDA(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::OntoAlpha<blend_detail::PerChannel<blend_mode::Divide>>(d, s, o);
}
inline void PixelSetOverlayDA(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::OntoAlpha<blend_detail::PerChannel<blend_mode::Overlay>>(d, s, o);
}
inline void PixelSetScreenDA(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::OntoAlpha<blend_detail::PerChannel<blend_mode::Screen>>(d, s, o);
}
inline void PixelSetLightDA(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::OntoAlpha<blend_detail::PerChannel<blend_mode::Lighten>>(d, s, o);
}
inline void PixelSetDarkDA(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::OntoAlpha<blend_detail::PerChannel<blend_mode::Darken>>(d, s, o);
}
inline void PixelSetDiffDA(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::OntoAlpha<blend_detail::PerChannel<blend_mode::Difference>>(d, s, o);
}
inline void PixelSetExclusionDA(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::OntoAlpha<blend_detail::PerChannel<blend_mode::Exclusion>>(d, s, o);
}
inline void PixelSetDodgeDA(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::OntoAlpha<blend_detail::PerChannel<blend_mode::Dodge>>(d, s, o);
}
inline void PixelSetBurnDA(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::OntoAlpha<blend_detail::PerChannel<blend_mode::Burn>>(d, s, o);
}
inline void PixelSetSoftLightDA(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::OntoAlpha<blend_detail::PerChannel<blend_mode::SoftLight>>(d, s, o);
}
inline void PixelSetHardLightDA(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::OntoAlpha<blend_detail::PerChannel<blend_mode::HardLight>>(d, s, o);
}
// Unlike the alpha-keeping form, a grey destination takes the grey HCL2RGB gives it.
inline void PixelSetHslHueDA(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::OntoAlpha<blend_mode::HslHue>(d, s, o);
}
inline void PixelSetHslSaturationDA(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::OntoAlpha<blend_mode::HslSaturation>(d, s, o);
}
inline void PixelSetHslColorDA(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::OntoAlpha<blend_mode::HslColor>(d, s, o);
}
inline void PixelSetHslLuminosityDA(TBpp32* d, const TBpp32* s, uint8_t o) {
    blend_detail::OntoAlpha<blend_mode::HslLuminosity>(d, s, o);
}

// Inverse onto a destination with its own alpha: a black source with full coverage inverts
// the destination, a white one leaves it. Divides exactly (truncating) instead of by shifts.
inline void PixelSetInvDA(TBpp32* d, const TBpp32* s, uint8_t o) {
    const int A = o * s->a, a1 = A / 255, dA = d->a;
    const int U = 255 * dA + A - a1 * dA;
    if (U == 0) return;
    const int keep = ((65025 - A) / 255) * dA;
    const int e = (dA * (U / 255)) / 255;
    auto mix = [&](uint8_t& dc, int sc) {
        const int composite = (dc * keep + sc * A) / U;
        const int k = ((255 - sc) * a1) / 255;
        const int inverted = dc + (k * (255 - 2 * dc)) / 255;
        dc = uint8_t((composite * (255 - e) + inverted * e) / 255);
    };
    mix(d->r, s->r), mix(d->g, s->g), mix(d->b, s->b);
    d->a = uint8_t(U / 255);
}

} // namespace kiln

#pragma once
// The vector row kernels written once over an instruction set's lane operations O (see
// row_simd_sse2.cpp and row_simd_avx2.cpp). A block is O::kPixels pixels. The alpha-keeping
// kernels widen bytes to 16-bit lanes in pixel order (B, G, R, A), so each pixel's alpha spreads
// over its own four lanes and every step stays inside 128-bit halves; normal onto alpha works in
// float planes, one pixel per 32-bit lane. KILN_ROW_SIMD_TARGET, defined by the including file,
// gives every function its instruction set.
//
// Every result equals the scalar rule's: the weights are the same shift divisions, and the
// division by the union alpha is a correctly rounded float division whose truncation is exact
// (numerator and divisor are integers below 2^24, the quotient below 256, so rounding cannot
// cross an integer).
#include "core/image/row_simd.h"

namespace kiln::row_simd {

enum class KeepMode { Normal, Multiply, Screen };

template <class O> struct Body {
    using V = typename O::V;
    using F = typename O::F;
    static constexpr int kAlphaBits = O::kAlphaBits;

    KILN_ROW_SIMD_TARGET static V Div255(V x) {
        const V one = O::Set16(1);
        return O::Shr8(O::Add16(O::Add16(x, O::Shr8(O::Add16(x, one))), one));
    }

    // Every pixel's alpha byte equal to v.
    KILN_ROW_SIMD_TARGET static bool AllAlpha(V px, int v) {
        return (O::MoveMask8(O::CmpEq8(px, O::Set8(v))) & kAlphaBits) == kAlphaBits;
    }

    // 16-bit lanes B, G, R set, A clear: weights with this mask leave the alpha alone.
    KILN_ROW_SIMD_TARGET static V ColourLanes() { return O::Set64(0x0000ffffffffffffll); }

    template <KeepMode M> KILN_ROW_SIMD_TARGET static V Mode(V s, V d) {
        const V full = O::Set16(255);
        if constexpr (M == KeepMode::Normal)
            return s;
        else if constexpr (M == KeepMode::Multiply)
            return Div255(O::Mul16(s, d));
        else
            return O::Sub16(full, Div255(O::Mul16(O::Sub16(full, s), O::Sub16(full, d))));
    }

    // Half a block in 16-bit lanes: the mode's result weighed against the destination by
    // Div255(opacity x source alpha); the alpha lanes keep the destination's.
    template <KeepMode M> KILN_ROW_SIMD_TARGET static V KeepHalf(V s, V d, V o16) {
        const V w = O::And(Div255(O::Mul16(O::Alpha16(s), o16)), ColourLanes());
        const V rest = O::Sub16(O::Set16(255), w);
        return Div255(O::Add16(O::Mul16(Mode<M>(s, d), w), O::Mul16(d, rest)));
    }

    template <KeepMode M> KILN_ROW_SIMD_TARGET static V KeepBlock(V s, V d, V o16) {
        return O::Pack16(KeepHalf<M>(O::Lo8(s), O::Lo8(d), o16), KeepHalf<M>(O::Hi8(s), O::Hi8(d), o16));
    }

    template <KeepMode M, void (*Rule)(TBpp32&, const TBpp32&, uint8_t)>
    KILN_ROW_SIMD_TARGET static void KeepRow(TBpp32* dst, const TBpp32* src, int n, uint8_t o) {
        const V o16 = O::Set16(o);
        int i = 0;
        for (; i + O::kPixels <= n; i += O::kPixels) {
            const V s = O::Load(src + i);
            if (AllAlpha(s, 0)) continue;
            const V d = O::Load(dst + i);
            if (M == KeepMode::Normal && o == 255 && AllAlpha(s, 255)) {
                const V alpha = O::Set32(int(0xff000000u));
                O::Store(dst + i, O::Or(O::AndNot(alpha, s), O::And(alpha, d)));
                continue;
            }
            O::Store(dst + i, KeepBlock<M>(s, d, o16));
        }
        for (; i < n; ++i) Rule(dst[i], src[i], o);
    }

    KILN_ROW_SIMD_TARGET static V Select(V mask, V yes, V no) {
        return O::Or(O::And(mask, yes), O::AndNot(mask, no));
    }

    // floor(x / 255) of a float holding an integer 0 .. 65279, exactly: the half keeps a
    // multiple of 255 clear of the rounding of the reciprocal.
    KILN_ROW_SIMD_TARGET static V Div255F(F x) {
        return O::Truncate(O::MulF(O::AddF(x, O::SetF(0.5f)), O::SetF(1.0f / 255.0f)));
    }

    // Channel k (its byte shift) of every pixel as a float.
    template <int kShift> KILN_ROW_SIMD_TARGET static F Plane(V px) {
        return O::ToFloat(O::And(O::template Shr32<kShift>(px), O::Set32(255)));
    }

    KILN_ROW_SIMD_TARGET static V UnionChannel(F dc, F sc, F keep, F take, F divisor) {
        return O::Truncate(O::DivF(O::AddF(O::MulF(dc, keep), O::MulF(sc, take)), divisor));
    }

    // Normal onto alpha for a whole block in planes of one channel per lane, one lane per pixel.
    // With A = opacity x source alpha, c = Div255(A) and the destination's weight
    // dA (255 - c), each channel is (dc weight + sc A) / (weight + A), truncated, and the alpha
    // is Div255 of that divisor. An opaque destination takes the alpha-keeping rule instead, and
    // that is the same sum with 255 c in place of A (the divisor is then 255 x 255).
    KILN_ROW_SIMD_TARGET static V OntoAlphaBlock(V s, V d, F o) {
        const V sourceAlpha = O::template Shr32<24>(s), destAlpha = O::template Shr32<24>(d);
        const F a = O::MulF(O::ToFloat(sourceAlpha), o);
        const F c = O::ToFloat(Div255F(a));
        const F full = O::SetF(255.0f);
        const F keep = O::MulF(O::ToFloat(destAlpha), O::SubF(full, c));
        const V opaqueDest = O::CmpEq32(destAlpha, O::Set32(255));
        const F take = O::CastF(Select(opaqueDest, O::CastI(O::MulF(full, c)), O::CastI(a)));
        const F u = O::AddF(take, keep);
        const F divisor = O::MaxF(u, O::SetF(1.0f));
        const V b = UnionChannel(Plane<0>(d), Plane<0>(s), keep, take, divisor);
        const V g = UnionChannel(Plane<8>(d), Plane<8>(s), keep, take, divisor);
        const V r = UnionChannel(Plane<16>(d), Plane<16>(s), keep, take, divisor);
        const V px = O::Or(O::Or(b, O::template Shl32<8>(g)),
                           O::Or(O::template Shl32<16>(r), O::template Shl32<24>(Div255F(u))));
        return Select(O::CmpEq32(sourceAlpha, O::Zero()), d, px);
    }

    KILN_ROW_SIMD_TARGET static void OntoAlphaRow(TBpp32* dst, const TBpp32* src, int n, uint8_t o) {
        if (o == 0) { // an empty destination still takes the source colour at alpha 0
            for (int i = 0; i < n; ++i) NormalDAPixel(dst[i], src[i], o);
            return;
        }
        const V o16 = O::Set16(o);
        const F of = O::SetF(float(o));
        int i = 0;
        for (; i + O::kPixels <= n; i += O::kPixels) {
            const V s = O::Load(src + i);
            if (AllAlpha(s, 0)) continue;
            if (o == 255 && AllAlpha(s, 255)) {
                O::Store(dst + i, s);
                continue;
            }
            const V d = O::Load(dst + i);
            if (AllAlpha(d, 255)) {
                O::Store(dst + i, KeepBlock<KeepMode::Normal>(s, d, o16));
                continue;
            }
            O::Store(dst + i, OntoAlphaBlock(s, d, of));
        }
        for (; i < n; ++i) NormalDAPixel(dst[i], src[i], o);
    }

    KILN_ROW_SIMD_TARGET static void Normal(TBpp32* dst, const TBpp32* src, int n, uint8_t o) {
        KeepRow<KeepMode::Normal, NormalPixel>(dst, src, n, o);
    }
    KILN_ROW_SIMD_TARGET static void Multiply(TBpp32* dst, const TBpp32* src, int n, uint8_t o) {
        KeepRow<KeepMode::Multiply, MultiplyPixel>(dst, src, n, o);
    }
    KILN_ROW_SIMD_TARGET static void Screen(TBpp32* dst, const TBpp32* src, int n, uint8_t o) {
        KeepRow<KeepMode::Screen, ScreenPixel>(dst, src, n, o);
    }
};

} // namespace kiln::row_simd

#pragma once
// The vector row kernels written once over an instruction set's lane operations O (see
// row_simd_sse2.cpp and row_simd_avx2.cpp). A block is O::kPixels pixels; bytes widen to 16-bit
// lanes in pixel order (B, G, R, A), so each pixel's alpha can be spread over its own four
// lanes, and every step stays inside 128-bit halves. KILN_ROW_SIMD_TARGET, defined by the
// including file, gives every function its instruction set.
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

    // floor((dc keep + sc A) / U) for the four lanes of one pixel quarter, in float.
    KILN_ROW_SIMD_TARGET static V UnionQuarter(V d, V s, V keep, V a, V u) {
        const F num =
            O::AddF(O::MulF(O::ToFloat(d), O::ToFloat(keep)), O::MulF(O::ToFloat(s), O::ToFloat(a)));
        return O::Truncate(O::DivF(num, O::MaxF(O::ToFloat(u), O::SetF(1.0f))));
    }

    // Half a block of normal onto alpha, for pixels with source alpha and a destination that is
    // not opaque: colours by the union alpha, alpha Div255(U).
    KILN_ROW_SIMD_TARGET static V UnionHalf(V s, V d, V o16) {
        const V a = O::Mul16(O::Alpha16(s), o16);
        const V c = Div255(a);
        const V keep = O::Mul16(O::Alpha16(d), O::Sub16(O::Set16(255), c));
        const V u = O::Add16(a, keep);
        const V q = O::Pack32(UnionQuarter(O::Lo16(d), O::Lo16(s), O::Lo16(keep), O::Lo16(a), O::Lo16(u)),
                              UnionQuarter(O::Hi16(d), O::Hi16(s), O::Hi16(keep), O::Hi16(a), O::Hi16(u)));
        return Select(ColourLanes(), q, Div255(u));
    }

    KILN_ROW_SIMD_TARGET static V Select(V mask, V yes, V no) {
        return O::Or(O::And(mask, yes), O::AndNot(mask, no));
    }

    KILN_ROW_SIMD_TARGET static V OntoAlphaHalf(V s, V d, V o16) {
        const V emptySource = O::CmpEq16(O::Alpha16(s), O::Zero());
        const V opaqueDest = O::CmpEq16(O::Alpha16(d), O::Set16(255));
        const V r = Select(opaqueDest, KeepHalf<KeepMode::Normal>(s, d, o16), UnionHalf(s, d, o16));
        return Select(emptySource, d, r);
    }

    KILN_ROW_SIMD_TARGET static void OntoAlphaRow(TBpp32* dst, const TBpp32* src, int n, uint8_t o) {
        if (o == 0) { // an empty destination still takes the source colour at alpha 0
            for (int i = 0; i < n; ++i) NormalDAPixel(dst[i], src[i], o);
            return;
        }
        const V o16 = O::Set16(o);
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
            O::Store(dst + i, O::Pack16(OntoAlphaHalf(O::Lo8(s), O::Lo8(d), o16),
                                        OntoAlphaHalf(O::Hi8(s), O::Hi8(d), o16)));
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

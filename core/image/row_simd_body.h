#pragma once
// The vector row kernels written once over an instruction set's lane operations O (see
// row_simd_sse2.cpp and row_simd_avx2.cpp). A block is O::kPixels pixels. The alpha-keeping
// kernels widen bytes to 16-bit lanes in pixel order (B, G, R, A), so each pixel's alpha spreads
// over its own four lanes and every step stays inside 128-bit halves; normal onto alpha works in
// float planes, one pixel per 32-bit lane. KILN_ROW_SIMD_TARGET, defined by the including file,
// gives every function its instruction set.
//
// Every result equals the scalar rule's: the weights are the same shift divisions, every float
// sum and product holds an integer below 2^24 exactly (so a fused multiply-add rounds nothing),
// and the division by the union alpha is a correctly rounded float division whose truncation is
// exact (the quotient is below 256 and at least 1 / 65025 short of the next integer, more than
// half a float step there, so rounding cannot cross an integer).
#include "core/image/row_simd.h"

namespace kiln::row_simd {

enum class KeepMode { Normal, Multiply, Screen };

template <class O> struct Body {
    using V = typename O::V;
    using F = typename O::F;

    KILN_ROW_SIMD_TARGET static V Div255(V x) {
        const V one = O::Set16(1);
        return O::Shr8(O::Add16(O::Add16(x, O::Shr8(O::Add16(x, one))), one));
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
    // Div255(opacity x source alpha); the alpha lanes keep the destination's. At full opacity
    // the weight is the source alpha itself (Div255(255 a) is a exactly).
    template <KeepMode M, bool kFullOpacity = false> KILN_ROW_SIMD_TARGET static V KeepHalf(V s, V d, V o16) {
        const V alpha = O::Alpha16(s);
        const V w = O::And(kFullOpacity ? alpha : Div255(O::Mul16(alpha, o16)), ColourLanes());
        const V rest = O::Sub16(O::Set16(255), w);
        return Div255(O::Add16(O::Mul16(Mode<M>(s, d), w), O::Mul16(d, rest)));
    }

    template <KeepMode M, bool kFullOpacity = false>
    KILN_ROW_SIMD_TARGET static V KeepBlock(V s, V d, V o16) {
        return O::Pack16(KeepHalf<M, kFullOpacity>(O::Lo8(s), O::Lo8(d), o16),
                         KeepHalf<M, kFullOpacity>(O::Hi8(s), O::Hi8(d), o16));
    }

    // An opaque source at full opacity: the weight is 255, so the colour is the mode's result
    // exactly and the alpha the destination's.
    template <KeepMode M> KILN_ROW_SIMD_TARGET static V OpaqueBlock(V s, V d) {
        const V alpha = O::Set32(int(0xff000000u));
        V mode = s;
        if constexpr (M != KeepMode::Normal)
            mode = O::Pack16(Mode<M>(O::Lo8(s), O::Lo8(d)), Mode<M>(O::Hi8(s), O::Hi8(d)));
        return O::Or(O::AndNot(alpha, mode), O::And(alpha, d));
    }

    template <KeepMode M, bool kFullOpacity>
    KILN_ROW_SIMD_TARGET static int KeepBlocks(TBpp32* dst, const TBpp32* src, int n, uint8_t o) {
        const V o16 = O::Set16(o);
        int i = 0;
        for (; i + O::kPixels <= n; i += O::kPixels) {
            const V s = O::Load(src + i);
            if (O::AlphaNone(s)) continue;
            const V d = O::Load(dst + i);
            if (kFullOpacity && O::AlphaFull(s))
                O::Store(dst + i, OpaqueBlock<M>(s, d));
            else
                O::Store(dst + i, KeepBlock<M, kFullOpacity>(s, d, o16));
        }
        return i;
    }

    template <KeepMode M, void (*Rule)(TBpp32&, const TBpp32&, uint8_t)>
    KILN_ROW_SIMD_TARGET static void KeepRow(TBpp32* dst, const TBpp32* src, int n, uint8_t o) {
        int i = o == 255 ? KeepBlocks<M, true>(dst, src, n, o) : KeepBlocks<M, false>(dst, src, n, o);
        for (; i < n; ++i) Rule(dst[i], src[i], o);
    }

    // floor(x / 255) of a float holding an integer 0 .. 65279, exactly: the half keeps a
    // multiple of 255 clear of the rounding of the reciprocal.
    KILN_ROW_SIMD_TARGET static V Div255F(F x) {
        return O::Truncate(O::MulF(O::AddF(x, O::SetF(0.5f)), O::SetF(1.0f / 255.0f)));
    }

    // Channel k (0 blue .. 2 red) of every pixel as a float.
    template <int k> KILN_ROW_SIMD_TARGET static F Plane(V px) {
        return O::ToFloat(O::template Channel<k>(px));
    }

    // (dc keep + sc take) / divisor, truncated, for one colour channel.
    template <int k> KILN_ROW_SIMD_TARGET static V UnionChannel(V d, V s, F keep, F take, F divisor) {
        return O::Truncate(O::DivF(O::MulAdd(Plane<k>(s), take, O::MulF(Plane<k>(d), keep)), divisor));
    }

    // Normal onto alpha for a whole block in planes of one channel per lane, one lane per pixel.
    // With A = opacity x source alpha, c = Div255(A) and the destination's weight
    // keep = dA (255 - c), each channel is (dc keep + sc A) / (keep + A), truncated, and the
    // alpha is Div255 of that divisor. An opaque destination takes the alpha-keeping rule
    // instead, and that is the same sum with 255 c in place of A (the divisor is then
    // 255 x 255). At full opacity c is the source alpha and 255 c is A, so both rules agree.
    // Lanes of an empty source divide by what may be 0; the destination replaces them.
    template <bool kFullOpacity> KILN_ROW_SIMD_TARGET static V OntoAlphaBlock(V s, V d, F o) {
        const V sourceAlpha = O::template Shr32<24>(s), destAlpha = O::template Shr32<24>(d);
        const F full = O::SetF(255.0f);
        const F a = O::MulF(O::ToFloat(sourceAlpha), o);
        F c, take;
        if constexpr (kFullOpacity) {
            c = O::ToFloat(sourceAlpha);
            take = a;
        } else {
            c = O::ToFloat(Div255F(a));
            const V opaqueDest = O::CmpEq32(destAlpha, O::Set32(255));
            take = O::CastF(O::Blend(opaqueDest, O::CastI(O::MulF(full, c)), O::CastI(a)));
        }
        const F keep = O::MulF(O::ToFloat(destAlpha), O::SubF(full, c));
        const F u = O::AddF(take, keep);
        const V px = O::PackPlanes(UnionChannel<0>(d, s, keep, take, u), UnionChannel<1>(d, s, keep, take, u),
                                   UnionChannel<2>(d, s, keep, take, u), Div255F(u));
        return O::Blend(O::CmpEq32(sourceAlpha, O::Zero()), d, px);
    }

    template <bool kFullOpacity>
    KILN_ROW_SIMD_TARGET static void OntoAlphaBlocks(TBpp32* dst, const TBpp32* src, int n, uint8_t o) {
        const V o16 = O::Set16(o);
        const F of = O::SetF(float(o));
        int i = 0;
        for (; i + O::kPixels <= n; i += O::kPixels) {
            const V s = O::Load(src + i);
            if (O::AlphaNone(s)) continue;
            if (kFullOpacity && O::AlphaFull(s)) {
                O::Store(dst + i, s);
                continue;
            }
            const V d = O::Load(dst + i);
            if (O::AlphaFull(d)) {
                O::Store(dst + i, KeepBlock<KeepMode::Normal>(s, d, o16));
                continue;
            }
            O::Store(dst + i, OntoAlphaBlock<kFullOpacity>(s, d, of));
        }
        for (; i < n; ++i) NormalDAPixel(dst[i], src[i], o);
    }

    KILN_ROW_SIMD_TARGET static void OntoAlphaRow(TBpp32* dst, const TBpp32* src, int n, uint8_t o) {
        if (o == 0) { // an empty destination still takes the source colour at alpha 0
            for (int i = 0; i < n; ++i) NormalDAPixel(dst[i], src[i], o);
        } else if (o == 255) {
            OntoAlphaBlocks<true>(dst, src, n, o);
        } else {
            OntoAlphaBlocks<false>(dst, src, n, o);
        }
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

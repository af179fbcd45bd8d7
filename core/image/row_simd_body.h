#pragma once
// Not a header of its own.
// The vector row kernels written once over an instruction set's lane operations O (see
// row_simd_sse2.cpp, row_simd_avx2.cpp and row_simd_avx512.cpp). A block is O::kPixels pixels.
// The alpha-keeping kernels widen bytes to 16-bit lanes in pixel order (B, G, R, A), so each
// pixel's alpha spreads over its own four lanes and every step stays inside 128-bit lanes; the
// blends onto alpha divide by the union alpha in float planes, one pixel per 32-bit lane.
// KILN_ROW_SIMD_TARGET, defined by the including file, gives every function its instruction set.
//
// Every result equals the scalar rule's: the weights are the same divisions by 255, every float
// sum and product of pixel values holds an integer below 2^24 exactly (so a fused multiply-add
// rounds nothing), and the division by the union alpha is the processor's, whose correctly
// rounded quotient truncates to the integer one (see Quotient).
#include "core/image/row_simd.h"

namespace kiln::row_simd {

enum class KeepMode { Normal, Multiply, Screen };

template <class O> struct Body {
    using V = typename O::V;
    using F = typename O::F;

    // floor(x / 255) for every 16-bit x, so the scalar Div255 for every value the kernels divide
    // (at most 255 x 255): 0x8081 / 2^23 exceeds 1 / 255 by 127 / (255 x 2^23), which lifts no
    // quotient by 0.004, and the fraction of x / 255 is at most 254 / 255.
    KILN_ROW_SIMD_TARGET static V Div255(V x) {
        return O::template Shr16<7>(O::MulHiU16(x, O::Set16(0x8081)));
    }

    template <KeepMode M> KILN_ROW_SIMD_TARGET static V Mode(V s, V d) {
        const V full = O::Set16(255);
        if constexpr (M == KeepMode::Normal)
            return s;
        else if constexpr (M == KeepMode::Multiply)
            return Div255(O::Mul16(s, d));
        else
            return O::Sub16(full, Div255(O::Mul16(O::Sub16(full, s), O::Sub16(full, d))));
    }

    // Div255(x w + y (255 - w)) in every 16-bit lane: x weighed against y by w.
    KILN_ROW_SIMD_TARGET static V Mix(V x, V y, V w) {
        return Div255(O::Add16(O::Mul16(x, w), O::Mul16(y, O::Sub16(O::Set16(255), w))));
    }

    // Half a block in 16-bit lanes: the mode's result weighed against the destination by
    // Div255(opacity x source alpha); alpha holds each pixel's source alpha in its colour lanes
    // and 0 in its alpha lane, so the alpha lanes keep the destination's. At full opacity the
    // weight is the source alpha itself (Div255(255 a) is a exactly).
    template <KeepMode M, bool kFullOpacity = false>
    KILN_ROW_SIMD_TARGET static V KeepHalf(V s, V d, V alpha, V o16) {
        return Mix(Mode<M>(s, d), d, kFullOpacity ? alpha : Div255(O::Mul16(alpha, o16)));
    }

    template <KeepMode M, bool kFullOpacity = false>
    KILN_ROW_SIMD_TARGET static V KeepBlock(V s, V d, V o16) {
        return O::Pack16(KeepHalf<M, kFullOpacity>(O::Lo8(s), O::Lo8(d), O::template Spread<0, 3>(s), o16),
                         KeepHalf<M, kFullOpacity>(O::Hi8(s), O::Hi8(d), O::template Spread<1, 3>(s), o16));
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

    // floor(x / 255) of a float holding an integer 0 .. 65279, exactly: the float nearest 1 / 255
    // lies above it by less than 2^-24 of itself, so no product reaches the next integer, and
    // none of a multiple of 255 falls below its own.
    KILN_ROW_SIMD_TARGET static V Div255F(F x) { return O::Truncate(O::MulF(x, O::SetF(1.0f / 255.0f))); }

    // Channel k (0 blue .. 2 red) of every pixel as a float.
    template <int k> KILN_ROW_SIMD_TARGET static F Plane(V px) {
        return O::ToFloat(O::template Channel<k>(px));
    }

    // floor(n / u) for integers 0 <= n <= 255 u, 0 < u <= 65025, held in floats. The rounded
    // quotient lands on Q = floor(n / u) when u divides n; otherwise n / u lies at least 1 / u
    // below Q + 1, farther than half the float spacing below any Q + 1 <= 256 (2^-17), so it
    // rounds to Q + 1 at most from below and truncates to Q.
    KILN_ROW_SIMD_TARGET static V Quotient(F n, F u) { return O::Truncate(O::DivF(n, u)); }

    // (dc keep + sc take) / u, truncated, for one colour channel.
    template <int k> KILN_ROW_SIMD_TARGET static V UnionChannel(V d, V s, F keep, F take, F u) {
        return Quotient(O::MulAdd(Plane<k>(d), keep, O::MulF(Plane<k>(s), take)), u);
    }

    // Normal onto alpha for a whole block in planes of one channel per lane, one lane per pixel.
    // With A = opacity x source alpha, c = Div255(A) and the destination's weight
    // keep = dA (255 - c), each channel is (dc keep + sc A) / (keep + A), truncated, and the
    // alpha is Div255 of that divisor. An opaque destination takes the alpha-keeping rule
    // instead, and that is the same sum with 255 c in place of A (the divisor is then
    // 255 x 255). At full opacity c is the source alpha and 255 c is A, so both rules agree.
    // keep carries 2^-40 more. Beside an integer of 1 or more it rounds away, and a numerator
    // made of it alone truncates to 0 over a divisor of 1 or more, so it changes no lane but
    // those where both alphas are 0: there it is the whole divisor, the destination's colour
    // divides back to itself and the alpha is Div255(2^-40) = 0, as an empty source leaves an
    // empty destination. Over any other destination an empty source gives the destination by
    // the sum itself (take is 0), so no lane needs putting back.
    template <bool kFullOpacity> KILN_ROW_SIMD_TARGET static V OntoAlphaBlock(V s, V d, F o) {
        const V sourceAlpha = O::template Shr32<24>(s), destAlpha = O::template Shr32<24>(d);
        const F full = O::SetF(255.0f);
        const F a = O::MulF(O::ToFloat(sourceAlpha), o);
        F c, take;
        if constexpr (kFullOpacity) {
            c = O::ToFloat(sourceAlpha);
            take = a;
        } else {
            c = O::Floor(O::MulF(a, O::SetF(1.0f / 255.0f))); // Div255(A), as Div255F shows
            const V opaqueDest = O::CmpEq32(destAlpha, O::Set32(255));
            take = O::CastF(O::Blend(opaqueDest, O::CastI(O::MulF(full, c)), O::CastI(a)));
        }
        const F keep = O::MulAdd(O::ToFloat(destAlpha), O::SubF(full, c), O::SetF(0x1p-40f));
        const F u = O::AddF(take, keep);
        return O::PackPlanes(UnionChannel<0>(d, s, keep, take, u), UnionChannel<1>(d, s, keep, take, u),
                             UnionChannel<2>(d, s, keep, take, u), Div255F(u));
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

    // Half a block of a mode onto alpha in 16-bit lanes: the mode's result pulled toward the
    // destination by c, then mixed into the composite by e. c and e are 0 in the alpha lanes, so
    // the alpha is the composite's.
    template <KeepMode M> KILN_ROW_SIMD_TARGET static V ModeOntoAlphaHalf(V s, V d, V composite, V c, V e) {
        return Mix(Mix(Mode<M>(s, d), d, c), composite, e);
    }

    // A mode onto a destination with its own alpha, for a whole block. With A, c, keep and the
    // union U = keep + A of normal onto alpha, the composite is (dc keep + sc A) / U, truncated,
    // with alpha Div255(U); the mode's result, pulled toward the destination by c, counts in it
    // by e = Div255(((U + 510) >> 8) dA). U passes 255 x 255 where c rounds A down, so e is held
    // to 255: past 254 the scalar rule skips that mix, as it does at c = 255, and a weight of
    // 255 leaves the result as it is. An empty destination gets the composite, which is the
    // source with alpha Div255(A). c and e are worked out one pixel per 32-bit lane and spread to
    // the 16-bit lanes from bytes 0 and 2 of one vector. Lanes of an empty source divide by what
    // may be 0; the destination replaces them.
    template <KeepMode M, bool kFullOpacity> KILN_ROW_SIMD_TARGET static V ModeOntoAlphaBlock(V s, V d, F o) {
        const V sourceAlpha = O::template Shr32<24>(s), destAlpha = O::template Shr32<24>(d);
        const F full = O::SetF(255.0f), da = O::ToFloat(destAlpha);
        const F a = O::MulF(O::ToFloat(sourceAlpha), o);
        const V c = kFullOpacity ? sourceAlpha : Div255F(a);
        const F keep = O::MulF(da, O::SubF(full, O::ToFloat(c)));
        const F u = O::AddF(a, keep);
        const V composite =
            O::PackPlanes(UnionChannel<0>(d, s, keep, a, u), UnionChannel<1>(d, s, keep, a, u),
                          UnionChannel<2>(d, s, keep, a, u), Div255F(u));
        // (U + 510) >> 8 by an exact power-of-two scaling, then Div255 of it times dA, at most 255.
        const F shifted =
            O::ToFloat(O::Truncate(O::MulF(O::AddF(u, O::SetF(510.0f)), O::SetF(1.0f / 256.0f))));
        const V e = Div255F(O::MinF(O::MulF(shifted, da), O::SetF(255.0f * 255.0f)));
        const V weights = O::Or(c, O::template Shl32<16>(e));
        const V px = O::Pack16(
            ModeOntoAlphaHalf<M>(O::Lo8(s), O::Lo8(d), O::Lo8(composite), O::template Spread<0, 0>(weights),
                                 O::template Spread<0, 2>(weights)),
            ModeOntoAlphaHalf<M>(O::Hi8(s), O::Hi8(d), O::Hi8(composite), O::template Spread<1, 0>(weights),
                                 O::template Spread<1, 2>(weights)));
        return O::Blend(O::CmpEq32(sourceAlpha, O::Zero()), d, px);
    }

    template <KeepMode M, void (*Rule)(TBpp32&, const TBpp32&, uint8_t), bool kFullOpacity>
    KILN_ROW_SIMD_TARGET static void ModeOntoAlphaBlocks(TBpp32* dst, const TBpp32* src, int n, uint8_t o) {
        const F of = O::SetF(float(o));
        int i = 0;
        for (; i + O::kPixels <= n; i += O::kPixels) {
            const V s = O::Load(src + i);
            if (O::AlphaNone(s)) continue;
            O::Store(dst + i, ModeOntoAlphaBlock<M, kFullOpacity>(s, O::Load(dst + i), of));
        }
        for (; i < n; ++i) Rule(dst[i], src[i], o);
    }

    // A row onto alpha by its blocks, full opacity specialised; at opacity 0 by the pixel rule,
    // since an empty destination still takes the source colour at alpha 0 and the blocks would
    // divide by 0 for it.
    template <void (*Full)(TBpp32*, const TBpp32*, int, uint8_t),
              void (*Partial)(TBpp32*, const TBpp32*, int, uint8_t),
              void (*Rule)(TBpp32&, const TBpp32&, uint8_t)>
    KILN_ROW_SIMD_TARGET static void OntoAlphaRow(TBpp32* dst, const TBpp32* src, int n, uint8_t o) {
        if (o == 0) {
            for (int i = 0; i < n; ++i) Rule(dst[i], src[i], o);
        } else if (o == 255) {
            Full(dst, src, n, o);
        } else {
            Partial(dst, src, n, o);
        }
    }

    KILN_ROW_SIMD_TARGET static void NormalDA(TBpp32* dst, const TBpp32* src, int n, uint8_t o) {
        OntoAlphaRow<OntoAlphaBlocks<true>, OntoAlphaBlocks<false>, NormalDAPixel>(dst, src, n, o);
    }
    template <KeepMode M, void (*Rule)(TBpp32&, const TBpp32&, uint8_t)>
    KILN_ROW_SIMD_TARGET static void ModeDA(TBpp32* dst, const TBpp32* src, int n, uint8_t o) {
        OntoAlphaRow<ModeOntoAlphaBlocks<M, Rule, true>, ModeOntoAlphaBlocks<M, Rule, false>, Rule>(dst, src,
                                                                                                    n, o);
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

    static constexpr RowSimdTable Table(const char* name) {
        return {name,
                Normal,
                NormalDA,
                Multiply,
                Screen,
                ModeDA<KeepMode::Multiply, MultiplyDAPixel>,
                ModeDA<KeepMode::Screen, ScreenDAPixel>};
    }
};

} // namespace kiln::row_simd

// The normal blends of every format and the 2 x 2 averages, against reference formulas
// written out here.
#include "core/image/blend_normal.h"
#include "core/image/pixel_average.h"
#include "image/divide_by_255.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kiln {
namespace {

using test::D255;

// Division by 65535 with shifts, truncating: 65534 gives 0, 65535 gives 1, and 65535 x 65535 gives
// 65535. The argument is 64 bits wide because the union alpha sums below can exceed 32 bits before
// the subtraction.
uint64_t D65535(uint64_t x) {
    return (x + (x >> 16) + 1) >> 16;
}

// Both ends with their neighbours, and the two values around the middle, where truncation and
// off-by-one weights show first.
const int kValues8[] = {0, 1, 100, 127, 128, 254, 255};
// Also holds 255 and 256, which straddle the step where a shift by 8 first leaves something, and
// 65280, which is 0xFF00.
const int kValues16[] = {0, 1, 255, 256, 32767, 32768, 65280, 65534, 65535};

TEST(BlendNormalTest, Normal32KeepsAlphaAndMatchesItsFormula) {
    for (int sA : kValues8)
        for (int o : kValues8)
            for (int s : kValues8)
                for (int d : kValues8) {
                    // Green runs against blue and red here, and red against the other two in the
                    // destination, so a blend that mixed up channels would not match.
                    const TBpp32 src{uint8_t(s), uint8_t(255 - s), uint8_t(s), uint8_t(sA)};
                    // The alpha 0x21 takes no part in the formula and has to come out unchanged;
                    // want starts as a copy of d0 for that reason.
                    const TBpp32 d0{uint8_t(d), uint8_t(d), uint8_t(255 - d), 0x21};
                    TBpp32 want = d0;
                    if (o != 0 && sA != 0) {
                        // Opacity and source alpha fold into one weight from 0 to 255, and the
                        // destination gets the rest. Opacity 128 with alpha 100 gives 12800 / 255
                        // = 50, so the destination weighs 205.
                        const int w = D255(o * sA);
                        auto mix = [w](int sc, int dc) { return uint8_t(D255(w * sc + dc * (255 - w))); };
                        want.r = mix(src.r, d0.r), want.g = mix(src.g, d0.g), want.b = mix(src.b, d0.b);
                    }
                    TBpp32 got = d0;
                    PixelSet(&got, &src, uint8_t(o));
                    ASSERT_EQ(got, want) << s << " " << d << " " << sA << " " << o;
                }
    // sA = 128 and o = 128 weigh by Div255(16384) = 64.
    const TBpp32 src{255, 255, 255, 128};
    TBpp32 d{0, 0, 0, 0};
    PixelSet(&d, &src, 128);
    EXPECT_EQ(d.r, D255(64 * 255));
    EXPECT_EQ(d.a, 0); // a transparent destination stays transparent
}

TEST(BlendNormalTest, Normal32OntoAlphaComposites) {
    for (int sA : kValues8)
        for (int o : kValues8)
            for (int dA : kValues8)
                for (int s : kValues8)
                    for (int d : kValues8) {
                        const TBpp32 src{uint8_t(s), uint8_t(255 - s), 77, uint8_t(sA)};
                        const TBpp32 d0{uint8_t(d), uint8_t(d), 77, uint8_t(dA)};
                        // A is the source coverage scaled by 255, c the same as a byte, and U the
                        // union of both alphas, still scaled by 255. With o = 255, sA = 128 and dA
                        // = 100: A = 32640, c = 128, U = 32640 + 25500 - 12800 = 45340, and the
                        // stored alpha is 177.
                        const int A = o * sA, c = D255(A), U = A + 255 * dA - c * dA;
                        TBpp32 want = d0;
                        // U is zero only when neither side covers anything, and it is the divisor
                        // below. A tiny U still counts: A = 1 onto dA = 0 takes the source colour
                        // although the alpha U / 255 truncates to 0.
                        if (U != 0) {
                            auto mix = [&](int sc, int dc) {
                                // The two weights, dA x (255 - c) and A, add up to U exactly, so
                                // the quotient stays between the two channel values and fits a
                                // byte.
                                return sc == dc ? uint8_t(dc) : uint8_t((dc * dA * (255 - c) + sc * A) / U);
                            };
                            want = TBpp32{mix(src.b, d0.b), mix(src.g, d0.g), mix(src.r, d0.r),
                                          uint8_t(D255(U))};
                        }
                        TBpp32 got = d0;
                        PixelSetDA(&got, &src, uint8_t(o));
                        ASSERT_EQ(got, want) << s << " " << d << " " << sA << " " << o << " " << dA;
                    }
    // An opaque source gives itself exactly; a half-transparent one its colour at alpha 128.
    TBpp32 d{0, 0, 0, 0};
    const TBpp32 opaque = Bpp32(0xFF123456), half = Bpp32(0x80123456);
    PixelSetDA(&d, &opaque, 255);
    EXPECT_EQ(d, opaque);
    // The nines must vanish without trace, since a destination of alpha 0 has no weight in the
    // mix.
    d = TBpp32{9, 9, 9, 0};
    PixelSetDA(&d, &half, 255);
    EXPECT_EQ(d, half);
}

// Checks the alpha-keeping and the onto-alpha form on the same inputs. Bpp64 takes alpha, red,
// green, blue, whereas the braces of TBpp64 start with blue. The inner lists are short to hold
// down the number of combinations.
TEST(BlendNormalTest, Normal64BothForms) {
    for (int sA : kValues16)
        for (int o : kValues16)
            for (int dA : {0, 1, 30000, 65535})
                for (int s : {0, 1, 40000, 65535})
                    for (int d : {0, 255, 65535}) {
                        const TBpp64 src = Bpp64(uint16_t(sA), uint16_t(s), uint16_t(65535 - s), 500);
                        const TBpp64 d0 = Bpp64(uint16_t(dA), uint16_t(d), uint16_t(d), 500);
                        // Alpha kept.
                        TBpp64 want = d0;
                        if (o != 0 && sA != 0) {
                            // The cast comes before the product, because 65535 x 65535 does not
                            // fit an int.
                            const uint64_t w = D65535(uint64_t(sA) * o);
                            auto mix = [w](uint64_t sc, uint64_t dc) {
                                return uint16_t(D65535(dc * (65535 - w) + sc * w));
                            };
                            want.r = mix(src.r, d0.r), want.g = mix(src.g, d0.g), want.b = mix(src.b, d0.b);
                        }
                        TBpp64 got = d0;
                        PixelSet(&got, &src, uint16_t(o));
                        ASSERT_EQ(got, want) << s << " " << d << " " << sA << " " << o;
                        // Onto alpha, divided by the 16-bit union alpha.
                        const uint64_t A = uint64_t(o) * sA, b = D65535(A);
                        // Unlike the 32-bit form, the union alpha is reduced to 16 bits before it
                        // is tested and divided by. So o = 1 and sA = 1 onto alpha 0 give f = 0,
                        // and the destination keeps its colour too.
                        const uint64_t f = D65535(A + 65535ull * dA - b * dA);
                        want = d0;
                        if (f != 0) {
                            const uint64_t l = D65535(uint64_t(dA) * (65535 - b));
                            auto mix = [&](uint64_t sc, uint64_t dc) {
                                // Equal channels need their own answer, because l, b and f are
                                // truncated separately and l + b can fall short of f. With sA =
                                // 32768, o = 32767 and dA = 30000, l = 22500, b = 16383 and f =
                                // 38884, and a shared 500 would come out as 499.
                                return sc == dc ? uint16_t(dc) : uint16_t((l * dc + b * sc) / f);
                            };
                            want = TBpp64{mix(src.b, d0.b), mix(src.g, d0.g), mix(src.r, d0.r), uint16_t(f)};
                        }
                        got = d0;
                        PixelSetDA(&got, &src, uint16_t(o));
                        ASSERT_EQ(got, want) << s << " " << d << " " << sA << " " << o << " " << dA;
                    }
    // An opaque 64-bit source copies its colour and keeps the destination alpha.
    TBpp64 d = Bpp64(7, 1, 2, 3);
    const TBpp64 s = Bpp64(65535, 40000, 50000, 60000);
    PixelSet(&d, &s, 65535);
    EXPECT_EQ(d, Bpp64(7, 40000, 50000, 60000));
}

TEST(BlendNormalTest, SixtyFourBitSourceIntoThirtyTwoBits) {
    for (int sA : kValues16)
        for (int o : kValues8)
            for (int s : {0, 0x80FF, 0xFFFF})
                for (int d : kValues8) {
                    const TBpp64 src = Bpp64(uint16_t(sA), uint16_t(s), uint16_t(s), uint16_t(s));
                    TBpp32 got{uint8_t(d), uint8_t(d), uint8_t(d), 0x42};
                    PixelSet(&got, &src, uint8_t(o));
                    // The 16-bit alpha times the 8-bit opacity is shifted down by 8 before the
                    // division by 255. At opacity 255, alpha 255 gives 65025 >> 8 = 254 and so
                    // weight 0, while alpha 256 gives 255 and weight 1. The largest input, 255 x
                    // 65535, still ends at 255.
                    const int w = D255((o * sA) >> 8);
                    // Source channels lose their low byte without rounding, so 0x80FF counts as
                    // 0x80.
                    const int want = D255(w * (s >> 8) + d * (255 - w));
                    ASSERT_EQ(got, (TBpp32{uint8_t(want), uint8_t(want), uint8_t(want), 0x42}))
                        << sA << " " << o;
                }
}

TEST(BlendNormalTest, SingleChannelBlends) {
    for (int o : kValues16)
        for (int s : kValues16)
            for (int d : kValues16) {
                TBpp16 got = Bpp16(uint16_t(d));
                const TBpp16 src = Bpp16(uint16_t(s));
                PixelSet(&got, &src, uint16_t(o));
                // A shift, not a division by 65535: o = 65534 of 65535 onto 0 gives 65533.
                const int want = o == 0       ? d
                                 : o == 65535 ? s
                                              : int((uint64_t(o) * s + uint64_t(65535 - o) * d) >> 16);
                ASSERT_EQ(got.v, want) << o << " " << s << " " << d;
            }
    for (int o : kValues8)
        for (int s : kValues8)
            for (int d : kValues8) {
                const TBpp8 src = Bpp8(uint8_t(s));
                TBpp8 blend = Bpp8(uint8_t(d)), add = blend, sub = blend;
                PixelSet(&blend, &src, uint8_t(o));
                PixelSetAdd(&add, &src, uint8_t(o));
                PixelSetSub(&sub, &src, uint8_t(o));
                // The 8-bit blend divides truly by 255, so here the two end branches agree with
                // the general formula.
                ASSERT_EQ(blend.v, o == 0 ? d : o == 255 ? s : (o * s + (255 - o) * d) / 255);
                // The weighted source is truncated before it is added or taken away: o = 127 and s
                // = 100 give 12700 / 255 = 49. Sums stop at 255 and differences at 0 instead of
                // wrapping.
                ASSERT_EQ(add.v, std::min(255, d + o * s / 255));
                ASSERT_EQ(sub.v, std::max(0, d - o * s / 255));
            }
}

TEST(BlendNormalTest, TwoByTwoAverages) {
    // Two opaque reds and two transparent pixels, in a block of a 3-pixel-wide image.
    const TBpp32 block32[] = {Bpp32(0xFFFF0000), Bpp32(0x0000FF00), Bpp32(0x12345678),
                              Bpp32(0x000000FF), Bpp32(0xFFFF0000), Bpp32(0x12345678)};
    // With a row length of 3 the block is entries 0, 1, 3 and 4. Alpha is (255 + 0 + 0 + 255) >> 2
    // = 127, and the red stays full because the transparent green and blue pixels carry no weight.
    EXPECT_EQ(PixelGetAverage2x2(block32, 3).Word(), 0x7FFF0000u);
    EXPECT_EQ(PixelGetAverage2x2Fast(block32, 3).Word(), 0xFF7F3F3Fu); // alphas ignored

    const TBpp32 clear[] = {Bpp32(0x00FFFFFF), Bpp32(0x00FFFFFF), Bpp32(0x00FFFFFF), Bpp32(0x00FFFFFF)};
    // White with no alpha averages to a zero word, so the hidden colour does not survive.
    EXPECT_EQ(PixelGetAverage2x2(clear, 2).Word(), 0u);
    const TBpp32 opaque[] = {Bpp32(0xFF030000), Bpp32(0xFF000000), Bpp32(0xFF000000), Bpp32(0xFF000001)};
    EXPECT_EQ(PixelGetAverage2x2(opaque, 2).Word(), 0xFF000000u); // sums shift down by 2
    // The alphas add up to 256, so red is 255 x 64 / 256 = 63 and blue 255 x 192 / 256 = 191,
    // under an alpha of 256 >> 2 = 64.
    const TBpp32 mixed[] = {Bpp32(0x40FF0000), Bpp32(0xC00000FF), Bpp32(0x00000000), Bpp32(0x00000000)};
    EXPECT_EQ(PixelGetAverage2x2(mixed, 2).Word(),
              uint32_t(0x40 << 24 | (255 * 0x40 / 256) << 16 | 255 * 0xC0 / 256));

    const TBpp64 faint[] = {Bpp64(1, 65535, 0, 0), Bpp64(1, 0, 0, 0), Bpp64(1, 0, 0, 0), Bpp64(0, 0, 0, 0)};
    EXPECT_EQ(PixelGetAverage2x2(faint, 2).Word(), 0u); // alphas sum to 3
    const TBpp64 four[] = {Bpp64(1, 65535, 0, 0), Bpp64(1, 0, 0, 0), Bpp64(1, 0, 0, 0), Bpp64(1, 0, 0, 0)};
    EXPECT_EQ(PixelGetAverage2x2(four, 2), Bpp64(1, 0, 0, 0)); // every weight 1 >> 2 is 0
    const TBpp64 full[] = {Bpp64(65535, 65535, 0, 4), Bpp64(65535, 65535, 0, 0), Bpp64(65535, 0, 0, 0),
                           Bpp64(65535, 1, 0, 0)};
    // Red is (65535 + 65535 + 0 + 1) >> 2 = 32767 and blue 4 >> 2 = 1, truncated as in the 32-bit
    // case.
    EXPECT_EQ(PixelGetAverage2x2(full, 2), Bpp64(65535, 32767, 0, 1));
    const TBpp64 heavy[] = {Bpp64(65535, 65535, 65535, 65535), Bpp64(65532, 65535, 65535, 65535),
                            Bpp64(0, 0, 0, 0), Bpp64(0, 0, 0, 0)};
    // Alpha is (65535 + 65532) >> 2 = 32766, while the colour stays at its maximum. The fast form
    // below averages the colours without alpha, 131070 >> 2 = 32767, and answers opaque.
    EXPECT_EQ(PixelGetAverage2x2(heavy, 2), Bpp64(32766, 65535, 65535, 65535)); // no overflow
    EXPECT_EQ(PixelGetAverage2x2Fast(heavy, 2), Bpp64(65535, 32767, 32767, 32767));

    const TBpp16 grey16[] = {Bpp16(65535), Bpp16(65535), Bpp16(65535), Bpp16(65534)};
    // The sum 262139 needs more than 16 bits; shifted down by 2 it truncates to 65534.
    EXPECT_EQ(PixelGetAverage2x2(grey16, 2).v, 65534);
    // The 99 lies outside the block and must not be counted. The array ends with the block's last
    // pixel, so nothing past it may be read.
    const TBpp8 grey8[] = {Bpp8(1), Bpp8(2), Bpp8(99), Bpp8(3), Bpp8(4)};
    EXPECT_EQ(PixelGetAverage2x2(grey8, 3).v, (1 + 2 + 3 + 4) >> 2);
}

} // namespace
} // namespace kiln

// The 32-bit layer modes against reference formulas written out here, step by step, from the
// definitions of the modes, on grids of source, destination, alpha and opacity values.
#include "core/image/blend.h"
#include "image/divide_by_255.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kiln {
namespace {

// ---- Reference arithmetic ----

using test::D255;

// Truncates rather than rounds: for 64 the root of 64 x 255 is 127.7, which gives 127.
int RefSqrt(int i) {
    return i == 0 ? 0 : int(std::sqrt(i / 255.0) * 255.0);
}

using RefF = int (*)(int s, int d);
int RefMul(int s, int d) {
    return D255(s * d);
}
// The + 1 keeps the divisor above zero and makes white neutral: s = 255 gives d x 256 / 256 = d.
// With s = 0 a destination of 1 already reaches 256 and is clamped.
int RefDiv(int s, int d) {
    return std::min(255, d * 256 / (s + 1));
}
// The destination picks the half. At d = 128 the factor 511 - 256 is 255, so the result is s
// itself; at d = 255 the factor is 1, so black over white gives 254 and not 255.
int RefOverlay(int s, int d) {
    return d < 128 ? D255(2 * d * s) : 255 - D255((511 - 2 * d) * (255 - s));
}
int RefScreen(int s, int d) {
    return 255 - D255((255 - s) * (255 - d));
}
int RefLight(int s, int d) {
    return s > d ? s : d;
}
int RefDark(int s, int d) {
    return s < d ? s : d;
}
int RefDiff(int s, int d) {
    return std::abs(s - d);
}
// White inverts: s = 255 over d = 100 gives 355 - 51000 / 255 = 155. Black leaves d as it is.
int RefExclusion(int s, int d) {
    return s + d - D255(2 * s * d);
}
// The divisor runs from 256 down to 1, so it cannot be zero, and a black source gives d back. Over
// d = 0 the result is 0 even for a white source.
int RefDodge(int s, int d) {
    return std::min(255, d * 256 / (256 - s));
}
int RefBurn(int s, int d) {
    // Black source: d = 255 gives q = 0 and stays white, while d = 254 gives q = 256 and drops
    // straight to 0. A white source gives q = 255 - d and so returns d.
    const int q = (255 - d) * 256 / (s + 1);
    return q >= 256 ? 0 : 255 - q;
}
int RefSoftLight(int s, int d) {
    // Each term is divided and truncated by itself. s = 128 over d = 64 gives 16256 / 255 = 63
    // plus 127 / 255 = 0, so 63.
    if (s >= 128) return D255(2 * (255 - s) * d) + D255((2 * s - 255) * RefSqrt(d));
    // The inner product reaches 255 x 65025, beyond the range where D255 matches a true division;
    // it gives 65024 there, so black over white ends at 254.
    return D255(2 * s * d) + D255(D255((255 - 2 * s) * d * d));
}
// Here the source picks the half, and the upper factor is 510 - 2d where overlay has 511 - 2d. It
// is therefore not overlay with its arguments swapped.
int RefHardLight(int s, int d) {
    return s >= 128 ? 255 - D255((510 - 2 * d) * (255 - s)) : D255(2 * d * s);
}

// Hue, chroma and luma of the HCL model: hue in degrees or -1, weighted luma.
struct RefHcl {
    double h, c, l;
};
RefHcl ToHcl(const TBpp32& p) {
    // White and black get exact lumas. The three weights are not exact in binary and need not add
    // up to 1, and FromHcl truncates, so a luma just under 1 would turn 255 into 254.
    if (p.r == 255 && p.g == 255 && p.b == 255) return {-1, 0, 1};
    if (p.r == 0 && p.g == 0 && p.b == 0) return {-1, 0, 0};
    const double R = p.r / 255.0, G = p.g / 255.0, B = p.b / 255.0;
    // Keep the order of the additions: another grouping can change the last bit of the sum, and
    // truncation can turn that into a whole step of the channel.
    const double l = 0.11 * B + (0.59 * G + 0.3 * R);
    const double hi = std::max({R, G, B}), lo = std::min({R, G, B});
    if (hi == lo) return {-1, 0, l};
    const double c = hi - lo;
    // Each sixth of the circle spans 60 degrees, and c is not zero because greys have returned
    // above. Magenta has R == hi and gives (0 - 1) x 60 = -60, which the next line turns into 300.
    double h = R == hi ? (G - B) * 60 / c : G == hi ? (B - R) * 60 / c + 120 : (R - G) * 60 / c + 240;
    if (h < 0) h += 360;
    return {h, c, l};
}
void FromHcl(RefHcl x, int rgb[3]) {
    // A hue of -1 can arrive with a chroma above zero, when hue and chroma come from different
    // pixels. The result is then a grey of the given luma.
    if (x.c == 0 || x.h == -1) {
        rgb[0] = rgb[1] = rgb[2] = int(x.l * 255);
        return;
    }
    const int i = int(x.h / 60);
    // Share of the chroma that the middle channel gets, rising from 0 to 1 in one sector and
    // falling back in the next. A hue of 90 has i = 1 and f = 0.5: green largest, red half way.
    const double f = 1 - std::fabs((x.h / 60 - 2 * (i / 2)) - 1);
    // Channel order (largest, middle, smallest) per sector and the luma weights of the first two.
    static const int order[6][3] = {{0, 1, 2}, {1, 0, 2}, {1, 2, 0}, {2, 1, 0}, {2, 0, 1}, {0, 2, 1}};
    static const double weight[3] = {0.3, 0.59, 0.11};
    const double wMax = weight[order[i][0]], wMid = weight[order[i][1]];
    // m is the smallest channel, chosen so that the weighted sum of the three channels equals the
    // luma. If m or x.c + m leaves the range 0 to 1, the branches below reduce the chroma and keep
    // hue and luma.
    double m = x.l - (wMax * x.c + wMid * f * x.c), big, mid, small;
    if (m < 0) {
        // Solves for the chroma that puts the smallest channel at 0. Pure red with luma 0.15 has m
        // = -0.15, so c = 1 - 0.15 / 0.3 = 0.5, and 0.3 x 0.5 is the luma again.
        const double c = x.c + m / (wMid * f + wMax);
        big = c, mid = f * c, small = 0;
    } else if (x.c + m > 1) {
        // Each entry is 1 - wMax - wMid x f for its sector, at least 0.11, so the division is
        // defined. It puts the largest channel at 1: pure red with luma 0.65 gives c = 0.35 / 0.7
        // = 0.5 and m2 = 0.5.
        const double den[6] = {0.7 - 0.59 * f,        (1 - 0.3 * f) - 0.59, 0.41 - 0.11 * f,
                               (1 - 0.59 * f) - 0.11, (1 - 0.3 * f) - 0.11, 0.7 - 0.11 * f};
        const double c = (1 - x.l) / den[i];
        const double m2 = x.l - (wMax * c + wMid * f * c);
        big = c + m2, mid = f * c + m2, small = m2;
    } else {
        big = x.c + m, mid = f * x.c + m, small = m;
    }
    // order leads from largest, middle and smallest back to red, green and blue. The values are
    // truncated, not rounded.
    rgb[order[i][0]] = int(big * 255), rgb[order[i][1]] = int(mid * 255), rgb[order[i][2]] = int(small * 255);
}

// None selects the per-channel function; the others select which of hue, chroma and luma come from
// the source.
enum class Hsl { None, Hue, Saturation, Color, Luminosity };

// The mode's blended R, G, B of s over d.
void RefBlend(RefF f, Hsl hsl, const TBpp32& s, const TBpp32& d, int out[3]) {
    // The function pointer is called only here, so the HSL modes can pass null for it.
    if (hsl == Hsl::None) {
        out[0] = f(s.r, d.r), out[1] = f(s.g, d.g), out[2] = f(s.b, d.b);
        return;
    }
    // The HSL modes need whole pixels, because a channel's result depends on the other two. Hue
    // and Saturation take one component from the source, Color takes two, and Luminosity takes
    // only the luma.
    const RefHcl S = ToHcl(s), Dh = ToHcl(d);
    switch (hsl) {
    case Hsl::Hue:
        FromHcl({S.h, Dh.c, Dh.l}, out);
        break;
    case Hsl::Saturation:
        FromHcl({Dh.h, S.c, Dh.l}, out);
        break;
    case Hsl::Color:
        FromHcl({S.h, S.c, Dh.l}, out);
        break;
    default:
        FromHcl({Dh.h, Dh.c, S.l}, out);
        break;
    }
}

// Index 0 is red, matching the int[3] results, although the braces of TBpp32 start with blue.
int Ch(const TBpp32& p, int i) {
    return i == 0 ? p.r : i == 1 ? p.g : p.b;
}
TBpp32 WithRGB(TBpp32 p, const int v[3]) {
    p.r = uint8_t(v[0]), p.g = uint8_t(v[1]), p.b = uint8_t(v[2]);
    return p;
}

// Alpha kept: the mode's value weighed by w = Div255(o x sA) against the destination.
TBpp32 RefKeepAlpha(RefF f, Hsl hsl, TBpp32 d, TBpp32 s, int o) {
    // Alpha 200 at opacity 128 gives 25600 / 255 = 100, so the mode's value weighs 100 and the
    // destination 155. A weight that truncates to 0 leaves the pixel alone.
    const int w = D255(o * s.a);
    if (w == 0) return d;
    int bl[3], out[3];
    RefBlend(f, hsl, s, d, bl);
    for (int i = 0; i < 3; ++i) out[i] = w == 255 ? bl[i] : D255(bl[i] * w + Ch(d, i) * (255 - w));
    return WithRGB(d, out);
}

// Onto a destination with alpha: pulled toward d by the effective source alpha, then mixed
// with the plain composite by a share that grows with the union and destination alphas.
TBpp32 RefOntoAlpha(RefF f, Hsl hsl, TBpp32 d, TBpp32 s, int o, bool isAdd = false) {
    // A and U stay scaled by 255 and only c is reduced to a byte, so the composite below divides
    // once and loses less to truncation.
    const int A = o * s.a, c = D255(A), dA = d.a;
    const int U = A + 255 * dA - c * dA;
    if (U == 0) return d;
    int bl[3], out[3];
    if (isAdd) {
        // Adding weighs the source by c before the sum, so this branch skips the pull toward d
        // that the other modes get below. It does not call f, which may be null here.
        for (int i = 0; i < 3; ++i) bl[i] = std::min(255, Ch(d, i) + D255(c * Ch(s, i)));
    } else {
        RefBlend(f, hsl, s, d, bl);
        if (c <= 254)
            for (int i = 0; i < 3; ++i) bl[i] = D255(c * bl[i] + Ch(d, i) * (255 - c));
    }
    // Full union, U = 65025, gives 65535 >> 8 = 255. The share is then scaled by the destination
    // alpha: an opaque source onto alpha 100 gives e = 100, so 100 parts of the mode's value meet
    // 155 of the plain composite.
    int e = (U + 510) >> 8;
    if (dA != 255) e = D255(e * dA);
    for (int i = 0; i < 3; ++i) {
        // The weights A and (255 - c) x dA add up to U, so n stays within a byte. With dA = 0 it
        // is the source channel itself, and e is 0, so the mode has no effect there.
        const int n = (A * Ch(s, i) + Ch(d, i) * (255 - c) * dA) / U;
        out[i] = e <= 254 ? D255(n * (255 - e) + e * bl[i]) : bl[i];
    }
    TBpp32 r = WithRGB(d, out);
    r.a = uint8_t(D255(U));
    return r;
}

// ---- The grid ----

using BlendFn = void (*)(TBpp32*, const TBpp32*, uint8_t);

// One row ties both forms of a mode to its reference. The name does more than label failures: the
// alpha-keeping test compares it to pick out Mul and Hue, so renaming those rows changes what is
// expected.
struct ModeCase {
    std::string name;
    BlendFn keep, onto; // onto is null where only the alpha-keeping form exists
    RefF f;
    Hsl hsl;
};

std::vector<ModeCase> Modes() {
    return {
        {"Mul", PixelSetMul, PixelSetMulDA, RefMul, Hsl::None},
        {"Div", PixelSetDiv, PixelSetDivDA, RefDiv, Hsl::None},
        {"Overlay", PixelSetOverlay, PixelSetOverlayDA, RefOverlay, Hsl::None},
        {"Screen", PixelSetScreen, PixelSetScreenDA, RefScreen, Hsl::None},
        {"Light", PixelSetLight, PixelSetLightDA, RefLight, Hsl::None},
        {"Dark", PixelSetDark, PixelSetDarkDA, RefDark, Hsl::None},
        {"Diff", PixelSetDiff, PixelSetDiffDA, RefDiff, Hsl::None},
        {"Exclusion", PixelSetExclusion, PixelSetExclusionDA, RefExclusion, Hsl::None},
        {"Dodge", PixelSetDodge, PixelSetDodgeDA, RefDodge, Hsl::None},
        {"Burn", PixelSetBurn, PixelSetBurnDA, RefBurn, Hsl::None},
        {"SoftLight", PixelSetSoftLight, PixelSetSoftLightDA, RefSoftLight, Hsl::None},
        {"HardLight", PixelSetHardLight, PixelSetHardLightDA, RefHardLight, Hsl::None},
        {"Hue", PixelSetHslHue, PixelSetHslHueDA, nullptr, Hsl::Hue},
        {"Saturation", PixelSetHslSaturation, PixelSetHslSaturationDA, nullptr, Hsl::Saturation},
        {"Color", PixelSetHslColor, PixelSetHslColorDA, nullptr, Hsl::Color},
        {"Luminosity", PixelSetHslLuminosity, PixelSetHslLuminosityDA, nullptr, Hsl::Luminosity},
    };
}

// (source alpha, opacity) pairs: full weight, each half alone, both partial, and none.
const int kSourceAlphaOpacity[][2] = {{255, 255}, {128, 255}, {255, 77}, {200, 128},
                                      {1, 255},   {0, 255},   {255, 0}};
// 1 and 254 sit next to the ends, where a shortcut meant for exactly 0 or 255 must not apply yet.
const int kDestAlphas[] = {0, 1, 100, 254, 255};

// Colours whose channels run through every value (step > 1 thins the grid for the slow modes).
TBpp32 GridColour(int v, int alpha) {
    // Red rises while blue falls, and green jumps by 7 modulo 256. As 7 is odd, green also takes
    // each byte value once over the full range, so one loop variable covers all three channels.
    return TBpp32{uint8_t(255 - v), uint8_t((v * 7) & 255), uint8_t(v), uint8_t(alpha)};
}

// Comparing these strings instead of the pixels makes a failed assertion print both words in hex.
// Eight digits and the terminator fit the buffer.
std::string Show(const TBpp32& p) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", p.Word());
    return buf;
}

TEST(BlendTest, DivisionsBy255And65535) {
    struct Case {
        int x, want;
    } cases[] = {{0, 0}, {254, 0}, {255, 1}, {65024, 254}, {65025, 255}, {255 * 65025, 65024}};
    // 65025 is the largest product of two bytes and divides exactly. Far above it the shift form
    // falls one short: 255 x 65025 gives 65024.
    for (const Case& c : cases) EXPECT_EQ(Div255(c.x), c.want) << c.x;
    for (int x = 0; x <= 255 * 255; ++x) ASSERT_EQ(Div255(x), x / 255) << x;

    const uint64_t big = 65535ull * 65535ull;
    EXPECT_EQ(Div65535(big), 65535u);
    EXPECT_EQ(Div65535(big - 1), 65534u);
    EXPECT_EQ(Div65535(65535), 1u);
    EXPECT_EQ(Div65535(65534), 0u);
    // The full range has over four billion values, so a stride of 9973 samples about 430,000 of
    // them; the ends are checked by themselves above.
    for (uint64_t x = 0; x <= big; x += 9973) ASSERT_EQ(Div65535(x), x / 65535) << x;
}

TEST(BlendTest, SquareRootTable) {
    const auto& t = BlendTable()->Sqrt();
    for (int i = 0; i < 256; ++i) EXPECT_EQ(t[i], RefSqrt(i)) << i;
    // Fixed numbers, so that the table is also held to something other than RefSqrt.
    EXPECT_EQ(t[1], 15);
    EXPECT_EQ(t[64], 127);
    EXPECT_EQ(t[128], 180);
    EXPECT_EQ(t[255], 255);
}

TEST(BlendTest, EveryModeKeepingAlphaMatchesItsFormula) {
    for (const ModeCase& m : Modes()) {
        // Modes that work channel by channel run through all 256 x 256 pairs. The HSL ones take
        // every fifth value, 52 x 52 pairs, because each reference goes through floating point.
        const int step = m.hsl == Hsl::None ? 1 : 5;
        for (const auto& [sA, o] : kSourceAlphaOpacity)
            for (int sv = 0; sv < 256; sv += step)
                for (int dv = 0; dv < 256; dv += step) {
                    // The destination alpha 0x5c has to come back untouched; it is part of the
                    // compared word.
                    const TBpp32 s = GridColour(sv, sA), d0 = GridColour(dv, 0x5c);
                    TBpp32 want = RefKeepAlpha(m.f, m.hsl, d0, s, o);
                    if (m.name == "Mul" && s.r == 255 && s.g == 255 && s.b == 255) want = d0;
                    if (m.name == "Hue" && d0.r == d0.g && d0.g == d0.b) want = d0;
                    TBpp32 d = d0;
                    m.keep(&d, &s, uint8_t(o));
                    ASSERT_EQ(Show(d), Show(want))
                        << m.name << " s=" << Show(s) << " d=" << Show(d0) << " o=" << o;
                }
    }
}

TEST(BlendTest, EveryModeOntoAlphaMatchesItsFormula) {
    for (const ModeCase& m : Modes()) {
        // Coarser than above because the five destination alphas multiply the work: with step 3
        // there are 86 x 86 colour pairs for each of 35 alpha and opacity combinations.
        const int step = m.hsl == Hsl::None ? 3 : 9;
        for (const auto& [sA, o] : kSourceAlphaOpacity)
            for (int dA : kDestAlphas)
                for (int sv = 0; sv < 256; sv += step)
                    for (int dv = 0; dv < 256; dv += step) {
                        const TBpp32 s = GridColour(sv, sA), d0 = GridColour(255 - dv, dA);
                        const TBpp32 want = RefOntoAlpha(m.f, m.hsl, d0, s, o);
                        TBpp32 d = d0;
                        m.onto(&d, &s, uint8_t(o));
                        ASSERT_EQ(Show(d), Show(want))
                            << m.name << "DA s=" << Show(s) << " d=" << Show(d0) << " o=" << o;
                    }
    }
}

TEST(BlendTest, AddAndSubtract) {
    for (const auto& [sA, o] : kSourceAlphaOpacity)
        for (int dA : kDestAlphas)
            for (int sv = 0; sv < 256; sv += 3)
                for (int dv = 0; dv < 256; dv += 3) {
                    const TBpp32 s = GridColour(sv, sA), d0 = GridColour(dv, dA);
                    // Only the source's alpha and the opacity enter the plain forms. For alpha 200
                    // at opacity 128, w is 100, so a source channel of 255 moves the destination
                    // by 100 before the clamp.
                    const int w = D255(o * sA);
                    TBpp32 add = d0, sub = d0, addDA = d0;
                    PixelSetAdd(&add, &s, uint8_t(o));
                    PixelSetSub(&sub, &s, uint8_t(o));
                    PixelSetAddDA(&addDA, &s, uint8_t(o));
                    for (int i = 0; i < 3; ++i) {
                        ASSERT_EQ(Ch(add, i), std::min(255, Ch(d0, i) + D255(w * Ch(s, i))));
                        ASSERT_EQ(Ch(sub, i), std::max(0, Ch(d0, i) - D255(w * Ch(s, i))));
                    }
                    ASSERT_EQ(add.a, dA);
                    ASSERT_EQ(sub.a, dA);
                    // The null function is allowed because isAdd takes the other branch of
                    // RefOntoAlpha.
                    ASSERT_EQ(Show(addDA), Show(RefOntoAlpha(nullptr, Hsl::None, d0, s, o, true)))
                        << "s=" << Show(s) << " d=" << Show(d0) << " o=" << o;
                }
}

// Onto a fully transparent destination every mode gives the source itself, with the
// source's coverage as alpha; with no source either, nothing changes.
TEST(BlendTest, OntoTransparentDestinationGivesTheSource) {
    std::vector<BlendFn> onto = {PixelSetDA, PixelSetAddDA, PixelSetInvDA};
    for (const ModeCase& m : Modes()) onto.push_back(m.onto);
    for (BlendFn f : onto)
        for (const auto& [sA, o] : kSourceAlphaOpacity)
            for (uint32_t colour : {0x000000u, 0xFFFFFFu, 0x80FF00u, 0x123456u}) {
                const TBpp32 s = Bpp32(uint32_t(sA) << 24 | colour);
                // Alpha 0, with red and blue inverted against the source, so a destination colour
                // that leaked into the result would be seen.
                const TBpp32 d0 = Bpp32(0x00FF00FFu ^ colour);
                TBpp32 d = d0;
                f(&d, &s, uint8_t(o));
                const int A = o * sA;
                if (A == 0) {
                    EXPECT_EQ(d, d0);
                } else {
                    EXPECT_EQ(d.Word() & 0xFFFFFF, colour) << Show(s) << " o=" << o;
                    EXPECT_EQ(d.a, f == PixelSetInvDA ? A / 255 : D255(A)) << Show(s) << " o=" << o;
                }
            }
}

TEST(BlendTest, InverseOntoAlpha) {
    for (const auto& [sA, o] : kSourceAlphaOpacity)
        for (int dA : kDestAlphas)
            for (int sv = 0; sv < 256; sv += 5)
                for (int dv = 0; dv < 256; dv += 5) {
                    const TBpp32 s = GridColour(sv, sA), d0 = GridColour(dv, dA);
                    // Plain truncating divisions throughout.
                    const int A = o * sA, a1 = A / 255;
                    const int U = 255 * dA + A - a1 * dA;
                    TBpp32 want = d0;
                    if (U != 0) {
                        // wD is the destination's weight in the plain composite, and e the share
                        // of the inverted value. An opaque source onto alpha 100 gives U = 65025
                        // and e = 100 x 255 / 255 = 100.
                        const int wD = ((65025 - A) / 255) * dA, e = (dA * (U / 255)) / 255;
                        int out[3];
                        for (int i = 0; i < 3; ++i) {
                            const int n = (Ch(d0, i) * wD + Ch(s, i) * A) / U;
                            // The darker the source and the higher its coverage, the stronger the
                            // inversion: black at full coverage gives k = 255, white gives 0.
                            const int k = ((255 - Ch(s, i)) * a1) / 255;
                            // Moves the channel toward 255 - d by k parts of 255; with k = 255 it
                            // arrives there, so 0x20 becomes 0xDF. Above 127 the product is
                            // negative and the division truncates toward zero, so unsigned
                            // arithmetic would not do.
                            const int bl = Ch(d0, i) + (k * (255 - 2 * Ch(d0, i))) / 255;
                            out[i] = (n * (255 - e) + bl * e) / 255;
                        }
                        want = WithRGB(d0, out);
                        want.a = uint8_t(U / 255);
                    }
                    TBpp32 d = d0;
                    PixelSetInvDA(&d, &s, uint8_t(o));
                    ASSERT_EQ(Show(d), Show(want)) << "s=" << Show(s) << " d=" << Show(d0) << " o=" << o;
                }
    // A black source at full coverage inverts an opaque destination, a white one keeps it.
    TBpp32 d = Bpp32(0xFF204080);
    const TBpp32 black = Bpp32(0xFF000000), white = Bpp32(0xFFFFFFFF);
    PixelSetInvDA(&d, &black, 255);
    EXPECT_EQ(d.Word(), 0xFFDFBF7Fu);
    // Works on the already inverted pixel, so keeping it means the same word as before.
    PixelSetInvDA(&d, &white, 255);
    EXPECT_EQ(d.Word(), 0xFFDFBF7Fu);
}

// Single cases worked out by hand from the definitions of the modes.
TEST(BlendTest, HandWorkedChannelValues) {
    struct Case {
        BlendFn f;
        int s, d, want;
        const char* what;
    } cases[] = {
        {PixelSetOverlay, 0, 255, 254, "overlay 255 - Div255(1 x 255)"},
        {PixelSetOverlay, 0, 128, 0, "overlay at the middle"},
        {PixelSetHardLight, 255, 77, 255, "hard light of white"},
        {PixelSetHardLight, 0, 77, 0, "hard light of black"},
        {PixelSetDodge, 255, 1, 255, "dodge 256 / 1 clamped"},
        {PixelSetDodge, 255, 0, 0, "dodge of black"},
        {PixelSetBurn, 0, 255, 255, "burn q = 0"},
        {PixelSetBurn, 0, 254, 0, "burn q = 256"},
        {PixelSetSoftLight, 128, 64, 63, "soft light 63 + 0"},
        {PixelSetSoftLight, 0, 255, 254, "soft light: the shift form of Div255(255 x 65025)"},
        {PixelSetMul, 0, 200, 0, "multiply by black"},
        {PixelSetScreen, 255, 3, 255, "screen by white"},
        {PixelSetDiv, 0, 1, 255, "divide 256 / 1 clamped"},
    };
    for (const Case& c : cases) {
        // Opaque, and used at opacity 255, so the weight is 255 and the channel shows the mode's
        // value unmixed. A grey source and destination make checking red enough.
        const TBpp32 s = TBpp32{uint8_t(c.s), uint8_t(c.s), uint8_t(c.s), 255};
        TBpp32 d = TBpp32{uint8_t(c.d), uint8_t(c.d), uint8_t(c.d), 0x33};
        c.f(&d, &s, 255);
        EXPECT_EQ(d.r, c.want) << c.what;
        EXPECT_EQ(d.a, 0x33) << c.what;
    }
}

TEST(BlendTest, MultiplyByWhiteAndHueOntoGrey) {
    // The white has alpha 0x80, so the three opacities give the weights 0, 64 and 128. Multiplying
    // by white returns d, and mixing d with itself must not lose a step to truncation at any of
    // them.
    const TBpp32 white = Bpp32(0x80FFFFFF), red = Bpp32(0xFFFF0000);
    for (int o : {1, 128, 255}) {
        TBpp32 d = Bpp32(0xFF123456);
        PixelSetMul(&d, &white, uint8_t(o));
        EXPECT_EQ(d.Word(), 0xFF123456u);
    }
    TBpp32 grey = Bpp32(0xFF808080);
    // The alpha-keeping form leaves a grey destination as it is, without sending it through the
    // luma and its truncation.
    PixelSetHslHue(&grey, &red, 255);
    EXPECT_EQ(grey.Word(), 0xFF808080u);
    // The destination-alpha form has no such rule: it blends the grey of HCL2RGB(Hs, 0, Ld).
    TBpp32 greyDA = Bpp32(0xFF808080);
    PixelSetHslHueDA(&greyDA, &red, 255);
    EXPECT_EQ(greyDA.Word(), 0xFF808080u);
    TBpp32 lightGrey = Bpp32(0xFFC0C0C0);
    PixelSetHslHueDA(&lightGrey, &red, 255);
    // Adds in the same order as ToHcl and truncates like FromHcl. Writing 192 here instead would
    // assume that the round trip loses nothing.
    const int l = int((0.11 * (192 / 255.0) + (0.59 * (192 / 255.0) + 0.3 * (192 / 255.0))) * 255);
    EXPECT_EQ(lightGrey.r, l);
    EXPECT_EQ(lightGrey.g, l);
}

} // namespace
} // namespace kiln

// Every (operation, destination, source) cell of the row kernels, against the table of which
// cells exist and a plain per-pixel reading of each cell's rule: a listed cell gives the rule's
// result on a row of chosen pixels (and changes something there), an unlisted one leaves the
// destination row byte-identical.
#include "core/image/blend.h"
#include "core/image/color_helpers.h"
#include "core/image/row_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kiln {
namespace {

// Which kernels implement each operation, as the blit operation table lists them ("S" marks the
// stretched kernels, "M" the masked ones). 32<-8 BltCopy is our choice: the paint colour with
// the coverage as alpha.
const std::map<int, std::string> kListed = {
    {0, "32<-32 32<-1 32<-16 32<-64 8<-8 8<-32 8<-1 8<-16 1<-1 16<-16 16<-8 64<-64 64<-32 S32<-32 S32<-8 "
        "S32<-1 32<-8"},
    {1, "32<-32 8<-8 1<-1"},
    {2, "32<-32 32<-1 8<-8 8<-1 1<-1 1<-8 M1<-8"},
    {3, "32<-1 1<-1"},
    {4, "8<-8 8<-32 8<-16 1<-1 1<-8 1<-32 M1<-8"},
    {5, "8<-8 1<-8"},
    {6, "32<-32 32<-8 32<-1 32<-16 32<-64 8<-8 8<-32 1<-32 64<-64 S32<-32 S32<-8 S32<-1 M32<-8 M8<-8"},
    {7, "32<-32 32<-8 32<-1 8<-8"},
    {8, "32<-32 32<-8 32<-1 8<-8"},
    {25, "8<-8 8<-16 M8<-8"},
    {27, "32<-8"},
    {28, "8<-32"},
    {29, "8<-32"},
    {30, "32<-32 32<-8 32<-1 32<-16 32<-64 M32<-8"},
    {31, "32<-32 32<-8 32<-1 64<-8"},
    {32, "32<-8"},
    {33, "32<-32 8<-8"},
    {34, "8<-8 1<-1"},
    {35, "8<-8 1<-1"},
    {36, "32<-32"},
    {37, "8<-32"},
    {38, "64<-8"},
    {39, "32<-32 32<-8 32<-1 32<-16 32<-64 8<-32 8<-16 64<-64 64<-32 64<-8 S32<-32 S32<-8 S32<-1 M32<-8"},
};

// Answers whether the table has a kernel for this pair and operation. Operations 9 to 24 and 40 to
// 57 have no entry of their own and share one cell list. An operation in neither place, such as
// -1, 26 or 58, leaves cells empty, so the answer is false and CheckKernelPair expects an
// untouched row.
bool Listed(const std::string& pair, int op) {
    std::string cells;
    if (auto it = kListed.find(op); it != kListed.end())
        cells = it->second;
    else if ((op >= 9 && op <= 24) || (op >= 40 && op <= 57))
        cells = "32<-32 32<-8 32<-1"; // the layer modes
    // Cells are compared as whole words. A substring search would find "32<-32" inside "S32<-32"
    // and report a plain kernel where only a stretched one is listed.
    std::istringstream words(cells);
    for (std::string w; words >> w;)
        if (w == pair) return true;
    return false;
}

using PixelBlend = void (*)(TBpp32*, const TBpp32*, uint8_t);
// Maps an operation to the pixel function that carries it out, or nullptr when the caller's own
// switch has to handle it. Operation 12 is missing on purpose of the callers: each 32-bit
// reference that supports it computes it with Inv.
PixelBlend Mode(int op) {
    // Static, so the map is built once, although the references ask for it again for each pixel.
    static const std::map<int, PixelBlend> modes = {{7, PixelSetAdd},
                                                    {8, PixelSetMul},
                                                    {9, PixelSetDiv},
                                                    {10, PixelSetOverlay},
                                                    {11, PixelSetScreen},
                                                    {13, PixelSetLight},
                                                    {14, PixelSetDark},
                                                    {15, PixelSetDiff},
                                                    {16, PixelSetExclusion},
                                                    {17, PixelSetDodge},
                                                    {18, PixelSetBurn},
                                                    {19, PixelSetSoftLight},
                                                    {20, PixelSetHardLight},
                                                    {21, PixelSetHslHue},
                                                    {22, PixelSetHslSaturation},
                                                    {23, PixelSetHslColor},
                                                    {24, PixelSetHslLuminosity},
                                                    {40, PixelSetMulDA},
                                                    {41, PixelSetDivDA},
                                                    {42, PixelSetAddDA},
                                                    {43, PixelSetOverlayDA},
                                                    {44, PixelSetScreenDA},
                                                    {45, PixelSetInvDA},
                                                    {46, PixelSetLightDA},
                                                    {47, PixelSetDarkDA},
                                                    {48, PixelSetDiffDA},
                                                    {49, PixelSetExclusionDA},
                                                    {50, PixelSetDodgeDA},
                                                    {51, PixelSetBurnDA},
                                                    {52, PixelSetSoftLightDA},
                                                    {53, PixelSetHardLightDA},
                                                    {54, PixelSetHslHueDA},
                                                    {55, PixelSetHslSaturationDA},
                                                    {56, PixelSetHslColorDA},
                                                    {57, PixelSetHslLuminosityDA}};
    auto it = modes.find(op);
    return it == modes.end() ? nullptr : it->second;
}

// Takes the pixel by value, so the caller's colour stays as it was and only the returned copy has
// the new alpha. The cast keeps the low 8 bits, so callers clamp first.
TBpp32 A(TBpp32 c, int a) {
    return c.a = uint8_t(a), c;
}
// Moves a channel toward its complement by k/255. k = 0 keeps d and k = 255 gives 255 - d, so 200
// becomes 55. Halfway, d = 64 and k = 128 give 64 + 128 * 127 / 255 = 127. Above 127 the added
// term is negative, and the division truncates toward zero.
uint8_t Inv(int k, int d) {
    return uint8_t(d + k * (255 - 2 * d) / 255);
}
// Blends with a divisor of 256 and leaves the alpha alone. With f = 128, 200 over 100 gives (25600
// + 12800) >> 8 = 150. Since f stops at 255, white over black reaches only 254, so callers that
// need the exact colour at full strength return it before coming here.
void MixShift(TBpp32& d, TBpp32 c, int f) {
    d.r = uint8_t((c.r * f + d.r * (256 - f)) >> 8);
    d.g = uint8_t((c.g * f + d.g * (256 - f)) >> 8);
    d.b = uint8_t((c.b * f + d.b * (256 - f)) >> 8);
}
// Lowers the alpha by e, but once nothing is left it returns an all-zero word instead of keeping a
// colour under alpha 0. Alpha 200 less 55 keeps the colour with alpha 145; alpha 50 less 55 clears
// the pixel. The erases from 8-bit and 16-bit coverage use it.
TBpp32 EraseClearing(TBpp32 d, int e) {
    const int n = e == 255 ? 0 : std::max(0, d.a - e);
    return n == 0 ? TBpp32{} : A(d, n);
}

using R32 = std::optional<TBpp32>;

// The cells onto 32-bit rows, one pixel at a time.
R32 Ref32From32(int op, const CBltInfo<TBpp32>& in, TBpp32 d, TBpp32 s) {
    // The order of the tests below matters: operations 7 and 45 must be taken out before the
    // general mode path, whose shortcuts would give them other results.
    const int o = in.opacity;
    const TBpp32 c = in.paintColor;
    if (op == 7) {
        // The skip tests the whole word, not the alpha, so a transparent source that still has
        // colour, such as 0x00ff00ff, goes into the add. The general path would drop it.
        if (s.Word()) PixelSetAdd(&d, &s, uint8_t(o));
        return d;
    }
    if (op == 45) {
        // Called even when the destination is transparent. The general path would replace such a
        // destination with the source.
        if (s.a) PixelSetInvDA(&d, &s, uint8_t(o));
        return d;
    }
    if (PixelBlend f = Mode(op)) {
        if (!s.a) return d;
        // From 40 up, a transparent destination has no colour to blend with, so it takes the
        // source with its alpha scaled by the opacity. Modes below 40 call their function even
        // then.
        if (op >= 40 && d.a == 0) return o < 255 ? A(s, Div255(s.a * o)) : s;
        f(&d, &s, uint8_t(o));
        return d;
    }
    switch (op) {
    case 0:
        return s;
    case 1:
        return Bpp32(d.Word() & s.Word());
    case 2:
        return Bpp32(d.Word() | s.Word());
    case 6:
        if (s.a) PixelSet(&d, &s, uint8_t(o));
        return d;
    // Operation 12 inverts the destination by how dark the source channel is: black inverts fully,
    // white leaves the channel as it is.
    case 12:
        if (!s.a) return d;
        if (s.a == 255 && o == 255)
            return TBpp32{Inv(255 - s.b, d.b), Inv(255 - s.g, d.g), Inv(255 - s.r, d.r), d.a};
        {
            // The strength runs from 1 to 256. Source alpha 128 at opacity 200 gives ((129 * 200)
            // >> 8) + 1 = 101, and a black channel then has k = (255 * 101) >> 8 = 100. Full alpha
            // and opacity would give 256, hence k = 255 - x, the same as the shortcut above.
            const int w = (((s.a + 1) * o) >> 8) + 1;
            auto k = [w](int x) { return ((255 - x) * w) >> 8; };
            return TBpp32{Inv(k(s.b), d.b), Inv(k(s.g), d.g), Inv(k(s.r), d.r), d.a};
        }
    case 30:
        if (s.a) {
            // Erasing from a colour row takes the source alpha as the amount. Only d.a changes, so
            // the colour survives even at alpha 0, unlike EraseClearing.
            const int e = o == 255 ? s.a : Div255(s.a * o);
            d.a = uint8_t(e == 255 ? 0 : std::max(0, d.a - e));
        }
        return d;
    case 31:
        if (s.a < 255) {
            // The inverse erase: a transparent source at full opacity gives e = 255 and empties
            // the alpha, while an opaque source leaves the pixel alone.
            const int e = o == 255 ? 255 - s.a : Div255((255 - s.a) * o);
            d.a = uint8_t(e == 255 ? 0 : std::max(0, d.a - e));
        }
        return d;
    case 33:
        // The key is compared as a whole word, so a pixel with the key's colour but another alpha
        // is still painted.
        if (s.Word() != in.keyColor.Word()) PixelSet(&d, &s, uint8_t(o));
        return d;
    case 36:
        // The source supplies only its alpha, as the strength for the paint colour; its own colour
        // and the opacity play no part.
        if (s.a) PixelSetDA(&d, &c, s.a);
        return d;
    case 39:
        if (!s.a) return d;
        // The cases narrow in order: a transparent destination takes the source, a fully opaque
        // source replaces the pixel, and only then does the destination alpha choose between the
        // two blends. Testing for an opaque destination first would send full replacements through
        // PixelSet.
        if (d.a == 0) return o < 255 ? A(s, Div255(s.a * o)) : s;
        if (s.a == 255 && o == 255) return s;
        if (d.a == 255)
            PixelSet(&d, &s, uint8_t(o));
        else
            PixelSetDA(&d, &s, uint8_t(o));
        return d;
    default:
        // No value means that this pair has no rule for the operation. That must depend on op
        // alone, never on the pixel, because CheckKernelPair stops at the first pixel without a
        // result.
        return std::nullopt;
    }
}

R32 Ref32From8(int op, const CBltInfo<TBpp32>& in, TBpp32 d, TBpp8 sp) {
    const int o = in.opacity, s = sp.v;
    // A paint colour whose whole word is zero stands for opaque black here. The stretched and
    // masked references use it as it is, so the rule must not move into a shared helper.
    const TBpp32 c = in.paintColor.Word() ? in.paintColor : Bpp32(0xff000000u);
    // Coverage is scaled by opacity in two ways that can differ by rounding: w divides by 255, h
    // shifts by 8. At full opacity both equal s. For coverage 200 at opacity 128, h = (200 * 129)
    // >> 8 = 100. Swapping them breaks the byte-exact comparison.
    const int w = o == 255 ? s : Div255(s * o), h = (s * (o + 1)) >> 8;
    if (PixelBlend f = Mode(op)) {
        if (!s) return d;
        // The scaled coverage replaces the paint colour's own alpha here; the two are not
        // multiplied.
        if (op >= 40 && d.a == 0) return A(c, h);
        f(&d, &c, uint8_t(op >= 40 ? h : w));
        return d;
    }
    switch (op) {
    case 0:
        return A(c, s);
    case 6:
        if (!s) return d;
        if (w == 255) return TBpp32{c.b, c.g, c.r, d.a};
        PixelSet(&d, &c, uint8_t(w));
        return d;
    case 12: {
        if (!s) return d;
        auto ch = [&](int cc, int dc) {
            // Opacity enters twice, once in k and once in the coverage factor. For black paint,
            // coverage 255 and opacity 128, k = 128 and the final strength is (129 * 128) >> 8 =
            // 64, about a quarter and not a half.
            const int k = (255 - cc) * o / 255;
            return s == 255 && o == 255 ? Inv(k, dc) : Inv(((s * o / 255 + 1) * k) >> 8, dc);
        };
        return TBpp32{ch(c.b, d.b), ch(c.g, d.g), ch(c.r, d.r), d.a};
    }
    case 27:
        // Operation 27 paints where the coverage is missing. Coverage 0 at full opacity replaces
        // the whole pixel with its alpha, and anything between blends: coverage 55 at opacity 128
        // gives 200 * 128 / 255 = 100.
        if (s == 255) return d;
        if (o == 255 && s == 0) return c;
        PixelSet(&d, &c, uint8_t((255 - s) * o / 255));
        return d;
    case 30:
        return s ? EraseClearing(d, w) : d;
    case 31:
        return s < 255 ? EraseClearing(d, o == 255 ? 255 - s : Div255((255 - s) * o)) : d;
    case 32: {
        if (!s) return d;
        // The shift is at most 127. Bytes below 128 go up and the others go down, so no byte can
        // wrap: at full strength 0 becomes 127 and 255 becomes 128. The alpha byte is shifted as
        // well.
        const int e = Div255(Div255(s * o) * 127);
        auto sh = [e](int b) { return uint8_t(b < 128 ? b + e : b - e); };
        return TBpp32{sh(d.b), sh(d.g), sh(d.r), sh(d.a)};
    }
    case 39:
        if (!s) return d;
        if (d.a == 0) return A(c, h);
        if (c.a == 255 && o == 255 && s == 255) return c;
        // An opaque destination is mixed with the 256 divisor and keeps alpha 255. The paint
        // colour's own alpha counts only in the full-replacement test above, since h comes from
        // coverage and opacity alone.
        if (d.a == 255)
            MixShift(d, c, h);
        else
            PixelSetDA(&d, &c, uint8_t(h));
        return d;
    default:
        return std::nullopt;
    }
}

R32 Ref32From1(int op, const CBltInfo<TBpp32>& in, TBpp32 d, uint8_t b) {
    const int o = in.opacity;
    const TBpp32 c = in.paintColor;
    // Combines the paint colour's alpha with the opacity: alpha 128 at opacity 128 gives (128 *
    // 129) >> 8 = 64. A bit has no coverage of its own, so this takes its place in the mixes
    // below.
    const int f = (c.a * (o + 1)) >> 8;
    if (PixelBlend fn = Mode(op)) {
        if (!b) return d;
        // Only operations from 54 up have the transparent-destination shortcut for bits; for
        // colour and coverage sources it starts at 40. The new alpha is the bare opacity, not f.
        if (op >= 54 && d.a == 0) return A(c, o);
        fn(&d, &c, uint8_t(o));
        return d;
    }
    switch (op) {
    case 0:
        // The copy ignores the paint colour: a set bit becomes opaque black and a clear one opaque
        // white.
        return Bpp32(b ? 0xff000000u : 0xffffffffu);
    case 2:
        return b ? Bpp32(0xff000000u) : d;
    case 3: {
        if (!b) return d;
        // All four bytes are complemented, so an opaque pixel's inverse has alpha 0: 0xff102030
        // becomes 0x00efdfcf. Full opacity stores that directly; a partial one uses it as the
        // source of a blend.
        const TBpp32 inv = Bpp32(~d.Word());
        if (o == 255) return inv;
        PixelSet(&d, &inv, uint8_t(o));
        return d;
    }
    case 6:
        // Bits leave a transparent destination unpainted here, whereas the stretched kernel has no
        // such test.
        if (!b || d.a == 0) return d;
        if (c.a == 255 && o == 255) return TBpp32{c.b, c.g, c.r, d.a};
        MixShift(d, c, f);
        return d;
    case 12: {
        if (!b) return d;
        auto k = [o](int x) { return o * (255 - x) / 255; };
        return TBpp32{Inv(k(c.b), d.b), Inv(k(c.g), d.g), Inv(k(c.r), d.r), d.a};
    }
    case 30:
        // Erasing through bits keeps the colour at alpha 0, like the colour source and unlike the
        // coverage one. Alpha 200 at opacity 128 leaves 72.
        return b ? A(d, o == 255 ? 0 : std::max(0, d.a - o)) : d;
    case 31:
        return !b ? A(d, o == 255 ? 0 : std::max(0, d.a - o)) : d;
    case 39:
        if (!b) return d;
        if (d.a == 0) return o < 255 ? A(c, f) : c;
        if (c.a == 255 && o == 255) return c;
        // The opaque case gets f, which already includes the paint alpha. The other case gets the
        // bare opacity, because the paint colour is passed with its alpha still in it.
        if (d.a == 255)
            MixShift(d, c, f);
        else
            PixelSetDA(&d, &c, uint8_t(o));
        return d;
    default:
        return std::nullopt;
    }
}

R32 Ref32From16(int op, const CBltInfo<TBpp32>& in, TBpp32 d, TBpp16 sp) {
    // s8 is the high byte of the 16-bit coverage. Some tests below look at s and others at s8, and
    // they differ for values under 256: 200 is nonzero as s but 0 as s8.
    const int o = in.opacity, s = sp.v, s8 = s >> 8;
    const TBpp32 c = in.paintColor;
    switch (op) {
    case 0:
        return A(c, s8);
    case 6: {
        if (!s) return d;
        const int g = Div255(s8 * o);
        // The exact colour is reached once the high byte and the opacity are both 255, so 0xff00
        // is enough. Operation 39 asks for the full 65535 instead.
        if (g == 255) return TBpp32{c.b, c.g, c.r, d.a};
        PixelSet(&d, &c, uint8_t(g));
        return d;
    }
    case 30:
        return s8 ? EraseClearing(d, Div255(s8 * o)) : d;
    case 39: {
        if (!s) return d;
        // Full opacity takes the high byte; otherwise the product is shifted down once. Coverage
        // 32768 at opacity 128 gives (128 * 32768) >> 16 = 64.
        if (d.a == 0) return A(c, o == 255 ? s8 : (o * s) >> 16);
        if (s == 65535 && o == 255) return A(c, 255);
        if (d.a == 255) {
            const int m = Div255(s8 * o);
            auto mix = [m](int cc, int dc) { return uint8_t(Div255(cc * m + dc * (255 - m))); };
            return TBpp32{mix(c.b, d.b), mix(c.g, d.g), mix(c.r, d.r), 255};
        }
        // The coverage becomes the alpha of a temporary colour and the opacity is passed
        // separately, so the two are combined inside PixelSetDA and not rounded beforehand.
        const TBpp32 t = A(c, s8);
        PixelSetDA(&d, &t, uint8_t(o));
        return d;
    }
    default:
        return std::nullopt;
    }
}

R32 Ref32From64(int op, const CBltInfo<TBpp32>& in, TBpp32 d, TBpp64 s) {
    const int o = in.opacity;
    const TBpp32 high = Bpp32(s);
    switch (op) {
    case 0:
        return high;
    case 6:
        if (!s.a) return d;
        if (s.a == 65535 && o == 255) return TBpp32{high.b, high.g, high.r, d.a};
        PixelSet(&d, &s, uint8_t(o));
        return d;
    case 30: {
        if (!s.a) return d;
        const int x = s.a * o;
        // Divides by 255 with shifts while staying on the 16-bit scale. Alpha 32896 at opacity 128
        // gives x = 4210688 and e = 16512; the high byte, 64, is then taken from the 8-bit
        // destination alpha, so 255 becomes 191.
        const int e = o == 255 ? s.a : (x + ((x + 1) >> 8) + 1) >> 8;
        return A(d, e == 65535 ? 0 : std::max(0, d.a - (e >> 8)));
    }
    case 39:
        if (!s.a) return d;
        if (d.a == 0) return A(high, o == 255 ? s.a >> 8 : (o * s.a) >> 16);
        if (s.a == 65535 && o == 255) return A(high, 255);
        // The blend onto an opaque pixel reads the 64-bit source at full depth, while the one onto
        // a partial pixel gets the narrowed colour. The last bit can depend on which one is used.
        if (d.a == 255)
            PixelSet(&d, &s, uint8_t(o));
        else
            PixelSetDA(&d, &high, uint8_t(o));
        return d;
    default:
        return std::nullopt;
    }
}

R32 RefStr32From32(int op, const CBltInfo<TBpp32>& in, TBpp32 d, TBpp32 s) {
    const int o = in.opacity;
    if (op == 0 || op == 6) return Ref32From32(op, in, d, s);
    if (op != 39) return std::nullopt;
    if (!s.a) return d;
    // The only departure from the plain kernel: the alpha for a transparent destination is scaled
    // with o + 1 and a shift. Source alpha 128 at opacity 128 gives (129 * 128) >> 8 = 64. All
    // other pixels follow the plain rule.
    if (d.a == 0) return o < 255 ? A(s, ((o + 1) * s.a) >> 8) : s;
    return Ref32From32(op, in, d, s);
}

R32 RefStr32From8(int op, const CBltInfo<TBpp32>& in, TBpp32 d, TBpp8 sp) {
    const int o = in.opacity, s = sp.v;
    const TBpp32 c = in.paintColor;
    switch (op) {
    case 0:
        return A(c, s);
    case 6: {
        if (!s) return d;
        const int l = Div255(s * o);
        // Full strength stores the whole paint colour with its alpha, where the plain kernel keeps
        // the destination's. This is also how a zero paint colour ends up as a zero word.
        if (l == 255) return c;
        PixelSet(&d, &c, uint8_t(l));
        return d;
    }
    case 39:
        if (s) PixelSetDA(&d, &c, uint8_t(Div255(s * o)));
        return d;
    default:
        return std::nullopt;
    }
}

R32 RefStr32From1(int op, const CBltInfo<TBpp32>& in, TBpp32 d, uint8_t b) {
    const TBpp32 c = in.paintColor;
    switch (op) {
    case 0:
        return Bpp32(b ? 0xff000000u : 0xffffffffu);
    case 6:
        // No test for a transparent destination and no shortcut at full strength: the pixel
        // function gets every set bit with the bare opacity.
        if (b) PixelSet(&d, &c, in.opacity);
        return d;
    case 39:
        if (b) PixelSetDA(&d, &c, in.opacity);
        return d;
    default:
        return std::nullopt;
    }
}

R32 RefMask32From8(int op, const CBltInfo<TBpp32>& in, TBpp32 d, TBpp8 sp, int m) {
    const int o = in.opacity, s = sp.v;
    const TBpp32 c = in.paintColor;
    if (op != 6 && op != 39 && op != 30) return std::nullopt;
    if (!s || !m) return d;
    // Coverage, opacity and mask are multiplied in two steps, each truncating, so their order is
    // part of the result. Coverage 200 at opacity 200 gives 156, and mask 128 then gives 128 * 156
    // / 255 = 78.
    int g = o == 255 ? s : s * o / 255;
    if (m < 255) g = m * g / 255;
    // The masked erase keeps the colour when the alpha reaches 0, unlike the plain coverage
    // kernel.
    if (op == 30) return A(d, std::max(0, d.a - g));
    if (op == 6) {
        if (g == 255) return TBpp32{c.b, c.g, c.r, d.a};
        // The paint alpha weakens the mix only below full strength; at g = 255 the line above has
        // already stored the colour without looking at it.
        const int h = g * c.a / 255;
        auto mix = [h](int cc, int dc) { return uint8_t((h * cc + dc * (255 - h)) / 255); };
        return TBpp32{mix(c.b, d.b), mix(c.g, d.g), mix(c.r, d.r), d.a};
    }
    if (c.a == 255 && g == 255) return c;
    if (d.a == 0) return g < 255 ? A(c, g * c.a / 255) : c;
    if (d.a == 255)
        PixelSet(&d, &c, uint8_t(g));
    else
        PixelSetDA(&d, &c, uint8_t(g));
    return d;
}

// The cells onto 8-bit rows.
using R8 = std::optional<int>;
// A truncating linear blend: 200 over 100 at opacity 100 gives (20000 + 15500) / 255 = 139. Both
// ends return early and so are exact.
int Lin(int d, int s, int o) {
    return o == 0 ? d : o == 255 ? s : (o * s + (255 - o) * d) / 255;
}
// Subtracts the scaled source and stops at 0. Source 255 at opacity 100 takes off 100, so 77 ends
// at 0 rather than wrapping.
int Sub8(int d, int s, int o) {
    return std::max(0, d - o * s / 255);
}

R8 Ref8From8(int op, const CBltInfo<TBpp8>& in, int d, TBpp8 sp) {
    const int o = in.opacity, s = sp.v, c = in.paintColor.v;
    switch (op) {
    case 0:
        return s;
    case 1:
        return d & s;
    case 2:
        return d | s;
    case 4:
        return Sub8(d, s, o);
    case 5:
        return Sub8(d, 255 - s, o);
    case 6:
        return Lin(d, s, o);
    case 7:
        return std::min(255, d + o * s / 255);
    case 8:
        // The opacity is not used, so the multiply has full effect even at opacity 0.
        return s * d / 255;
    case 25:
        // For operation 25 the source byte is coverage and the value painted is the paint colour;
        // in operation 6 above the source byte is itself the value.
        if (!s) return d;
        if (s == 255 && o == 255) return c;
        return Div255(c * Div255(s * o) + d * (255 - Div255(s * o)));
    case 33:
        return s != in.keyColor.v ? Lin(d, s, o) : d;
    case 34:
        // The blend is compared with the old value, so operation 34 can only raise a pixel and 35
        // can only lower it, at any opacity.
        return std::max(d, Lin(d, s, o));
    case 35:
        return std::min(d, Lin(d, s, o));
    default:
        return std::nullopt;
    }
}

R8 Ref8From32(int op, const CBltInfo<TBpp8>& in, int d, TBpp32 s) {
    // Density is inverted brightness: black gives 255 and white 0. Alpha times opacity becomes the
    // weight w, so a transparent pixel has weight 0 and leaves the destination alone in operations
    // 4, 6 and 39.
    const int o = in.opacity, density = 255 - ARGB2Y(s), w = o == 255 ? s.a : Div255(o * s.a);
    switch (op) {
    case 0:
    case 28:
        // The copy multiplies the density by the alpha and ignores both the opacity and the old
        // value.
        return s.a * density / 255;
    case 4:
        return Sub8(d, density, w);
    case 6:
    case 39:
        return Lin(d, density, w);
    case 29:
        return s.a;
    case 37: {
        const TBpp32 m = in.matchColor;
        if (s.Word() == m.Word()) return 0;
        // A tolerance of 0 or 1 demands the identical word. Above that, the alphas are compared
        // first, and 11 apart at tolerance 10 is already a mismatch whatever the colours.
        if (in.tolerance <= 1 || std::abs(s.a - m.a) > in.tolerance) return 255;
        TBpp32 a = Bpp32(0xffffffffu), b = a;
        // Both colours are laid over white before comparison, so what is compared is how they
        // look. Two fully transparent pixels both come out white and match even if their stored
        // colours differ.
        PixelSet(&a, &s, 255), PixelSet(&b, &m, 255);
        const int sum = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        return sum > 3 * in.tolerance ? 255 : 0;
    }
    default:
        return std::nullopt;
    }
}

R8 Ref8From1(int op, const CBltInfo<TBpp8>&, int d, uint8_t b) {
    if (op == 0) return b ? 255 : 0;
    if (op == 2) return b ? 255 : d;
    return std::nullopt;
}

R8 Ref8From16(int op, const CBltInfo<TBpp8>& in, int d, TBpp16 sp) {
    const int o = in.opacity, s = sp.v, c = in.paintColor.v;
    switch (op) {
    case 0:
        return s >> 8;
    case 4:
        // The opacity is applied in the shift and again inside Sub8. A source of 65535 at opacity
        // 100 gives 99, then 100 * 99 / 255 = 38. At full opacity it takes off 254, so 255 ends at
        // 1.
        return Sub8(d, (o * s) >> 16, o);
    case 25:
    case 39: {
        if (!s) return d;
        if (s == 65535 && o == 255) return c;
        // The shift makes a full source slightly weaker than the opacity: 65535 at opacity 100
        // gives 99. Full source with full opacity has already returned the paint value.
        const int g = s == 65535 ? (o * 65535) >> 16 : o == 255 ? s >> 8 : (o * s) >> 16;
        return Div255(g * c + d * (255 - g));
    }
    default:
        return std::nullopt;
    }
}

R8 RefMask8From8(int op, const CBltInfo<TBpp8>& in, int d, TBpp8 sp, int m) {
    const int o = in.opacity, s = sp.v, c = in.paintColor.v;
    if (op != 6 && op != 25) return std::nullopt;
    // Here the source is coverage for the paint value in operation 6 as well, unlike the unmasked
    // kernel, where operation 6 blends the source byte itself.
    if (!s || !m) return d;
    int g = o == 255 ? s : s * o / 255;
    if (m < 255) g = m * g / 255;
    return s == 255 && g == 255 ? c : (c * g + d * (255 - g)) / 255;
}

// The cells onto 1-bit rows (pixel values 0 and 1).
R8 Ref1From1(int op, const CBltInfo<TBpp1>&, int d, uint8_t s) {
    // On values 0 and 1 the minimum is the same as AND and the maximum the same as OR, so 35
    // shares the rule of 1, and 34 that of 2.
    switch (op) {
    case 0:
        return s;
    case 1:
    case 35:
        return d & s;
    case 2:
    case 34:
        return d | s;
    case 3:
        return d ^ s;
    case 4:
        return d & !s;
    default:
        return std::nullopt;
    }
}

R8 Ref1From8(int op, const CBltInfo<TBpp1>&, int d, TBpp8 s) {
    // Coverage counts as ink from 128 up, so 127 does nothing here. Operation 5 turns the test
    // round and clears where the coverage is below 128.
    if (op == 2) return s.v >= 128 ? 1 : d;
    if (op == 4) return s.v >= 128 ? 0 : d;
    if (op == 5) return s.v < 128 ? 0 : d;
    return std::nullopt;
}

R8 RefMask1From8(int op, const CBltInfo<TBpp1>&, int d, TBpp8 s, int m) {
    if (op != 2 && op != 4) return std::nullopt;
    // Coverage and mask must each reach 128 on their own; they are not multiplied. Coverage 200
    // under mask 100 changes nothing.
    return s.v >= 128 && m >= 128 ? (op == 2 ? 1 : 0) : d;
}

R8 Ref1From32(int op, const CBltInfo<TBpp1>&, int d, TBpp32 s) {
    // Brightness is the plain channel sum split at 384. 0x7f8080 sums to 383 and sets the bit,
    // 0x808080 sums to 384 and clears it. Pixels with alpha under 128 leave the bit as it was.
    const bool light = s.r + s.g + s.b >= 384;
    if (op == 6) return s.a >= 128 ? (light ? 0 : 1) : d;
    if (op == 4) return s.a >= 128 && !light ? 0 : d;
    return std::nullopt;
}

// The cells onto 16- and 64-bit rows.
std::optional<TBpp16> Ref16From16(int op, const CBltInfo<TBpp16>&, TBpp16, TBpp16 s) {
    return op == 0 ? std::optional(s) : std::nullopt;
}
std::optional<TBpp16> Ref16From8(int op, const CBltInfo<TBpp16>&, TBpp16, TBpp8 s) {
    // The shift widens 255 to 65280, not to 65535. The rows built by MakeRow use a factor of 257
    // instead, so the two must not be mixed up.
    return op == 0 ? std::optional(TBpp16{uint16_t(s.v << 8)}) : std::nullopt;
}

TBpp64 A64(TBpp64 c, uint64_t a) {
    return c.a = uint16_t(a), c;
}

std::optional<TBpp64> Ref64From64(int op, const CBltInfo<TBpp64>& in, TBpp64 d, TBpp64 s) {
    const uint16_t o = in.opacity;
    switch (op) {
    case 0:
        return s;
    case 6:
        if (!s.a) return d;
        if (s.a == 65535 && o == 65535) return TBpp64{s.b, s.g, s.r, d.a};
        PixelSet(&d, &s, o);
        return d;
    case 39:
        if (!s.a) return d;
        // The product is formed in 64 bits because 65535 * 65535 is more than a 32-bit int can
        // hold. Opacity on 64-bit rows runs to 65535, not 255.
        if (d.a == 0) return o < 65535 ? A64(s, Div65535(uint64_t(s.a) * o)) : s;
        if (s.a == 65535 && o == 65535) return s;
        if (d.a == 65535)
            PixelSet(&d, &s, o);
        else
            PixelSetDA(&d, &s, o);
        return d;
    default:
        return std::nullopt;
    }
}

std::optional<TBpp64> Ref64From32(int op, const CBltInfo<TBpp64>& in, TBpp64 d, TBpp32 s) {
    const TBpp64 wide{uint16_t(s.b << 8), uint16_t(s.g << 8), uint16_t(s.r << 8), uint16_t(s.a << 8)};
    if (op == 0) return wide;
    if (op != 39) return std::nullopt;
    if (!s.a) return d;
    // The alpha can't reach 65535 this way: 255 at full opacity gives (255 * 65535) >> 8 = 65279.
    // There is therefore no shortcut for an opaque source, and an opaque destination goes through
    // PixelSetDA too.
    if (d.a == 0) return A64(wide, (uint64_t(s.a) * in.opacity) >> 8);
    PixelSetDA(&d, &wide, in.opacity);
    return d;
}

std::optional<TBpp64> Ref64From8(int op, const CBltInfo<TBpp64>& in, TBpp64 d, TBpp8 sp) {
    const int s = sp.v;
    const uint16_t o = in.opacity;
    const TBpp64 c = in.paintColor;
    switch (op) {
    case 39: {
        if (!s) return d;
        const uint32_t x = uint32_t(s) * o;
        // Scales 8-bit coverage by a 16-bit opacity. Full coverage at full opacity gives 65534,
        // one short, which is why that case returns the paint colour below. The transparent
        // destination is tested first, so it does get 65534 as its alpha.
        const uint16_t f = uint16_t((x + (x >> 8) + 1) >> 8);
        if (d.a == 0) return A64(c, f);
        if (s == 255 && o == 65535) return c;
        if (d.a == 65535)
            PixelSet(&d, &c, f);
        else
            PixelSetDA(&d, &c, f);
        return d;
    }
    case 31:
        // Opacity is not used. Coverage 128 takes 127 << 8 = 32512 off the alpha. Coverage 0 has
        // to be a case of its own, since 255 << 8 is 65280 and would leave 255 of a full alpha.
        return s < 255 ? A64(d, s == 0 ? 0 : std::max(0, d.a - ((255 - s) << 8))) : d;
    case 38:
        // Coverage 255 is left out because its limit, 65280, would lower an alpha of 65535.
        return s < 255 ? A64(d, s == 0 ? 0 : std::min<int>(d.a, s << 8)) : d;
    default:
        return std::nullopt;
    }
}

// Rows: pixel x of a row buffer; 1-bit rows hold bits.
template <class P> auto Get(const std::vector<P>& row, int x) {
    // Bits are numbered from the low end of each byte: pixel 0 is bit 0, and pixel 10 is bit 2 of
    // byte 1. Put must use the same order.
    if constexpr (std::is_same_v<P, TBpp1>)
        return uint8_t((row[x >> 3].v >> (x & 7)) & 1);
    else
        return row[x];
}
template <class P, class V> void Put(std::vector<P>& row, int x, V v) {
    if constexpr (std::is_same_v<P, TBpp1>) {
        // Clears the one bit and then sets it from v, so the seven neighbours, some of them
        // outside the run, keep their values.
        row[x >> 3].v = uint8_t((row[x >> 3].v & ~(1 << (x & 7))) | ((v & 1) << (x & 7)));
    } else if constexpr (std::is_same_v<P, TBpp8>) {
        row[x].v = uint8_t(v);
    } else {
        row[x] = v;
    }
}
// Copies the raw bytes of the whole row, so a comparison also catches writes to pixels before the
// run and, on 1-bit rows, after it.
template <class P> std::vector<uint8_t> Bytes(const std::vector<P>& row) {
    std::vector<uint8_t> b(row.size() * sizeof(P));
    std::memcpy(b.data(), row.data(), b.size());
    return b;
}

constexpr int kN = 8;  // pixels of the run
constexpr int kSx = 3; // the run starts at different x on source and destination, as on real rows
// MakeRow also uses this value to tell a destination row from a source row, so it must stay
// different from kSx. On 1-bit rows the run covers bits 5 to 12 and so crosses a byte boundary.
constexpr int kDx = 5;

// Chosen rows: opaque, transparent (with colour), partial and extreme pixels side by side.
const std::vector<uint32_t> kColour = {0xffc03020, 0x00ff00ff, 0x80204080, 0xff000000,
                                       0x80ffffff, 0xffffffff, 0xc0808080, 0x00000000};
// Paired by index with kColour: entry 2 is partial on partial, entry 3 opaque black on opaque
// white, entry 6 a visible source on a transparent pixel. Reordering one list alone loses these
// pairings.
const std::vector<uint32_t> kColourDst = {0xff806040, 0x00123456, 0x80a0b0c0, 0xffffffff,
                                          0xff000000, 0xc8402010, 0x00000000, 0xff3366cc};
const std::vector<int> kCover = {255, 0, 128, 255, 64, 200, 255, 1};
const std::vector<int> kGrey = {0, 255, 128, 10, 200, 77, 255, 30};
// Read together with kCover: entry 3 has full coverage under mask 0, and entry 5 has coverage 200
// under mask 100, so the mask alone decides both on 1-bit rows.
const std::vector<int> kMaskValues = {255, 255, 128, 0, 255, 100, 200, 255};
const std::vector<int> kBits = {1, 0, 1, 1, 0, 1, 1, 0};
const std::vector<int> kDstBits = {0, 1, 1, 0, 1, 0, 1, 0};
const std::vector<int> kCover16 = {65535, 0, 32768, 65535, 16384, 51400, 65535, 300};

// Declared without a body, so each pixel format needs its own specialisation; using one that lacks
// it fails at link time.
template <class P> std::vector<P> MakeRow(int offset);
template <> std::vector<TBpp32> MakeRow(int off) {
    std::vector<TBpp32> r(off + kN, Bpp32(0x11223344));
    for (int i = 0; i < kN; ++i) r[off + i] = Bpp32(off == kDx ? kColourDst[i] : kColour[i]);
    return r;
}
template <> std::vector<TBpp8> MakeRow(int off) {
    std::vector<TBpp8> r(off + kN, TBpp8{99});
    for (int i = 0; i < kN; ++i) r[off + i].v = uint8_t(off == kDx ? kGrey[i] : kCover[i]);
    return r;
}
template <> std::vector<TBpp1> MakeRow(int off) {
    // The byte count has one to spare: for offset 5 it is 20 / 8 + 1 = 3 bytes, while the run ends
    // at bit 12. The 0x5a pattern around the run shows up stray bit writes.
    std::vector<TBpp1> r((off + kN + 7) / 8 + 1, TBpp1{0x5a});
    for (int i = 0; i < kN; ++i) Put(r, off + i, off == kDx ? kDstBits[i] : kBits[i]);
    return r;
}
template <> std::vector<TBpp16> MakeRow(int off) {
    std::vector<TBpp16> r(off + kN, TBpp16{777});
    // Destination greys are widened by 257 so that 255 becomes exactly 65535; the source values
    // are already 16-bit.
    for (int i = 0; i < kN; ++i) r[off + i].v = uint16_t(off == kDx ? kGrey[i] * 257 : kCover16[i]);
    return r;
}
template <> std::vector<TBpp64> MakeRow(int off) {
    std::vector<TBpp64> r(off + kN, TBpp64{1, 2, 3, 4});
    for (int i = 0; i < kN; ++i) {
        const TBpp32 c = Bpp32(off == kDx ? kColourDst[i] : kColour[i]);
        auto w = [](int v) { return uint16_t(v * 257); }; // 255 widens to 65535: exactly opaque
        r[off + i] = TBpp64{w(c.b), w(c.g), w(c.r), w(c.a)};
    }
    return r;
}
// The mask is laid out like the source row, with its values starting at kSx. The zeros before them
// would suppress painting if a kernel read the mask from its start.
std::vector<TBpp8> MaskRow() {
    std::vector<TBpp8> r(kSx + kN, TBpp8{0});
    for (int i = 0; i < kN; ++i) r[kSx + i].v = uint8_t(kMaskValues[i]);
    return r;
}

template <class Info> std::vector<Info> Infos();
template <> std::vector<CBltInfo<TBpp32>> Infos() {
    // The first entry must let every listed operation change something, as CheckKernelPair demands
    // for it. The others cover partial paint alpha with partial opacity, the zero paint colour,
    // and a key equal to the third source pixel.
    std::vector<CBltInfo<TBpp32>> v(4);
    v[0].paintColor = Bpp32(0xff2050a0);
    v[1].paintColor = Bpp32(0x80a02040), v[1].opacity = 128;
    v[2].paintColor = Bpp32(0); // the 8-bit kernel paints this as opaque black
    v[3].paintColor = Bpp32(0xc0ffffff), v[3].opacity = 200, v[3].keyColor = Bpp32(0x80204080);
    return v;
}
template <> std::vector<CBltInfo<TBpp8>> Infos() {
    std::vector<CBltInfo<TBpp8>> v(3);
    v[0].paintColor.v = 180;
    // The key 128 occurs once in kCover and the next entry's key, 255, three times, so operation
    // 33 meets both skipped and painted pixels. The match colour below is the third pixel of
    // kColour.
    v[1].paintColor.v = 40, v[1].opacity = 100, v[1].keyColor.v = 128;
    v[2].opacity = 255, v[2].matchColor = Bpp32(0x80204080), v[2].tolerance = 10, v[2].keyColor.v = 255;
    return v;
}
template <> std::vector<CBltInfo<TBpp1>> Infos() {
    // One default entry is enough, because the references onto 1-bit rows never read the info.
    return std::vector<CBltInfo<TBpp1>>(1);
}
template <> std::vector<CBltInfo<TBpp16>> Infos() {
    return std::vector<CBltInfo<TBpp16>>(1);
}
template <> std::vector<CBltInfo<TBpp64>> Infos() {
    std::vector<CBltInfo<TBpp64>> v(2);
    v[0].paintColor = TBpp64{0x1000, 0x8000, 0xf000, 0xffff};
    v[1].paintColor = TBpp64{0x1000, 0x8000, 0xf000, 0x8000}, v[1].opacity = 30000;
    return v;
}

enum class Kind { Plain, Str, Mask };

// Runs every operation from -1 to 58 through one kernel and checks each against the table and
// the reference.
template <class D, class S, class Ref> void CheckKernelPair(const std::string& pair, Kind kind, Ref ref) {
    using Info = CBltInfo<D>;
    const std::vector<S> src = MakeRow<S>(kSx);
    const std::vector<TBpp8> mask = MaskRow();
    int infoIndex = 0;
    for (Info info : Infos<Info>()) {
        // The range goes one past each end of the operation numbers, so -1 and 58 check that an
        // unknown operation writes nothing.
        for (int op = -1; op <= 58; ++op) {
            info.op = TBltType(op);
            const std::vector<D> before = MakeRow<D>(kDx);
            std::vector<D> after = before;
            // The condition is resolved at compile time because this template is also instantiated
            // for type pairs that are never called with Kind::Str; a plain if would still have to
            // compile the call for them.
            if constexpr (std::is_same_v<D, TBpp32> && !std::is_same_v<S, TBpp16> &&
                          !std::is_same_v<S, TBpp64>) {
                // Source position and step are in 16.16 fixed point. A step of 1 << 16 moves one
                // source pixel per destination pixel, so pixel i of the run still pairs with pixel
                // i of the source, as the reference loop assumes.
                if (kind == Kind::Str)
                    BltStr(&info, src.data(), after.data(), kDx, kN, kSx << 16, kSx + kN, 1 << 16);
            }
            if constexpr (std::is_same_v<S, TBpp8> && !std::is_same_v<D, TBpp16> &&
                          !std::is_same_v<D, TBpp64>) {
                // The mask is handed over from its beginning, without a start of its own; the
                // reference reads it at the source position, kSx + i.
                if (kind == Kind::Mask) BltMask(&info, src.data(), kSx, after.data(), kDx, kN, mask.data());
            }
            if (kind == Kind::Plain) Blt(&info, src.data(), kSx, after.data(), kDx, kN);

            // Starts as a copy of the old row and gets only the run's pixels replaced, so
            // everything around the run is expected to stay as it was.
            std::vector<D> expected = before;
            bool hasRule = true;
            for (int i = 0; i < kN && hasRule; ++i) {
                const auto d = Get(before, kDx + i);
                const auto s = Get(src, kSx + i);
                // The 8-bit references work on int so that sums and differences can leave the byte
                // range before they are clamped. Other formats pass through unchanged, 1-bit
                // pixels already being plain numbers.
                auto dv = [&] {
                    if constexpr (std::is_same_v<D, TBpp8>)
                        return int(d.v);
                    else
                        return d;
                }();
                std::optional<decltype(dv)> r;
                // Masked references take a fifth argument, and its presence alone decides which
                // call is made, so an unmasked reference must not gain a trailing int.
                if constexpr (std::is_invocable_v<Ref, int, const Info&, decltype(dv), decltype(s), int>)
                    r = ref(op, info, dv, s, mask[kSx + i].v);
                else
                    r = ref(op, info, dv, s);
                if (!r)
                    hasRule = false;
                else
                    Put(expected, kDx + i, *r);
            }
            const std::string where =
                pair + " op " + std::to_string(op) + " info " + std::to_string(infoIndex);
            // The table and the references are written separately, so a cell added to or dropped
            // from just one of them fails here, whatever the kernel does.
            EXPECT_EQ(Listed(pair, op), hasRule) << where << ": the table and the reference disagree";
            if (!Listed(pair, op)) {
                EXPECT_EQ(Bytes(after), Bytes(before)) << where << " is not listed but wrote";
                continue;
            }
            EXPECT_EQ(Bytes(after), Bytes(expected)) << where;
            // An operation that does nothing on the chosen pixels would pass the comparison
            // without testing the kernel. Only the first info has to show a change, so new row
            // values or a new first info must keep this true for each listed cell.
            if (infoIndex == 0) {
                EXPECT_NE(Bytes(after), Bytes(before)) << where << " changed nothing on the chosen row";
            }
        }
        ++infoIndex;
    }
}

// The text must be spelled exactly as in the table and name the same destination and source as the
// template arguments. With a misspelt pair, Listed is false throughout and the cells that have a
// rule fail.
TEST(RowKernelMatrix, Onto32) {
    CheckKernelPair<TBpp32, TBpp32>("32<-32", Kind::Plain, Ref32From32);
    CheckKernelPair<TBpp32, TBpp8>("32<-8", Kind::Plain, Ref32From8);
    CheckKernelPair<TBpp32, TBpp1>("32<-1", Kind::Plain, Ref32From1);
    CheckKernelPair<TBpp32, TBpp16>("32<-16", Kind::Plain, Ref32From16);
    CheckKernelPair<TBpp32, TBpp64>("32<-64", Kind::Plain, Ref32From64);
}

// The S and M prefixes pick the table entries and Kind picks the kernel; neither is derived from
// the other, so they have to be changed together.
TEST(RowKernelMatrix, Onto32StretchedAndMasked) {
    CheckKernelPair<TBpp32, TBpp32>("S32<-32", Kind::Str, RefStr32From32);
    CheckKernelPair<TBpp32, TBpp8>("S32<-8", Kind::Str, RefStr32From8);
    CheckKernelPair<TBpp32, TBpp1>("S32<-1", Kind::Str, RefStr32From1);
    CheckKernelPair<TBpp32, TBpp8>("M32<-8", Kind::Mask, RefMask32From8);
}

TEST(RowKernelMatrix, Onto8) {
    CheckKernelPair<TBpp8, TBpp8>("8<-8", Kind::Plain, Ref8From8);
    CheckKernelPair<TBpp8, TBpp32>("8<-32", Kind::Plain, Ref8From32);
    CheckKernelPair<TBpp8, TBpp1>("8<-1", Kind::Plain, Ref8From1);
    CheckKernelPair<TBpp8, TBpp16>("8<-16", Kind::Plain, Ref8From16);
    CheckKernelPair<TBpp8, TBpp8>("M8<-8", Kind::Mask, RefMask8From8);
}

TEST(RowKernelMatrix, Onto1) {
    CheckKernelPair<TBpp1, TBpp1>("1<-1", Kind::Plain, Ref1From1);
    CheckKernelPair<TBpp1, TBpp8>("1<-8", Kind::Plain, Ref1From8);
    CheckKernelPair<TBpp1, TBpp32>("1<-32", Kind::Plain, Ref1From32);
    CheckKernelPair<TBpp1, TBpp8>("M1<-8", Kind::Mask, RefMask1From8);
}

TEST(RowKernelMatrix, Onto16And64) {
    CheckKernelPair<TBpp16, TBpp16>("16<-16", Kind::Plain, Ref16From16);
    CheckKernelPair<TBpp16, TBpp8>("16<-8", Kind::Plain, Ref16From8);
    CheckKernelPair<TBpp64, TBpp64>("64<-64", Kind::Plain, Ref64From64);
    CheckKernelPair<TBpp64, TBpp32>("64<-32", Kind::Plain, Ref64From32);
    CheckKernelPair<TBpp64, TBpp8>("64<-8", Kind::Plain, Ref64From8);
}

} // namespace
} // namespace kiln

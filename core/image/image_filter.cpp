/*
 * Changes one pixel in place by filter type. The bitwise types act on the whole value and exist
 * for both formats; the others leave an 8-bit value unchanged.
 */
#include "core/image/image_filter.h"

#include "core/image/blend.h"
#include "core/image/color_helpers.h"

namespace kiln {

void FilterPixel(TBpp32& p, TFilterType type, TBpp32 c) {
    switch (type) {
    case FilterAnd:
        p = Bpp32(p.Word() & c.Word());
        break;
    case FilterOr:
        p = Bpp32(p.Word() | c.Word());
        break;
    case FilterXor:
        p = Bpp32(p.Word() ^ c.Word());
        break;
    case FilterNot:
        p = Bpp32(~p.Word());
        break;
    case FilterUnder: {
        // The blend keeps its destination's alpha, so blending into a copy of c leaves c.a in the
        // result.
        TBpp32 t = c;
        PixelSet(&t, &p, 255);
        p = t;
        break;
    }
    case FilterLumaToAlpha: {
        // The + 1 lets full alpha survive the shift: alpha 255 at luma 0 gives 256 * 255 >> 8 =
        // 255.
        const int a = ((p.a + 1) * (255 - ARGB2Y(p))) >> 8;
        p = TBpp32{c.b, c.g, c.r, uint8_t(a)};
        break;
    }
    case FilterGray: {
        const uint8_t y = uint8_t(ARGB2Y(p));
        p.r = p.g = p.b = y;
        break;
    }
    default:
        break;
    }
}

void FilterPixel(TBpp8& p, TFilterType type, TBpp8 c) {
    switch (type) {
    case FilterAnd:
        p.v &= c.v;
        break;
    case FilterOr:
        p.v |= c.v;
        break;
    case FilterXor:
        p.v ^= c.v;
        break;
    case FilterNot:
        p.v = uint8_t(~p.v);
        break;
    default:
        break;
    }
}

} // namespace kiln

#include "core/image/color_models.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kiln {

namespace {

// The integer part of value x 255, kept inside a channel (and away from undefined conversions
// of out-of-range or NaN reals).
int Channel255(double value) {
    const double x = value * 255.0;
    if (!(x > 0.0)) return 0;
    if (x >= 255.0) return 255;
    return static_cast<int>(x);
}

void StoreRGB(TBpp32* out, double r, double g, double b) {
    out->r = static_cast<uint8_t>(Channel255(r));
    out->g = static_cast<uint8_t>(Channel255(g));
    out->b = static_cast<uint8_t>(Channel255(b));
}

struct UnitRGB {
    double r, g, b, max, min;
};

UnitRGB ToUnit(TBpp32 c) {
    const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    return {r, g, b, std::max({r, g, b}), std::min({r, g, b})};
}

// Hue in degrees 0 <= h < 360 of a colour that is not grey; a tie goes to red, then green.
double HueDegrees(const UnitRGB& c) {
    const double delta = c.max - c.min;
    double h;
    if (c.r == c.max)
        h = (c.g - c.b) / delta;
    else if (c.g == c.max)
        h = 2.0 + (c.b - c.r) / delta;
    else
        h = 4.0 + (c.r - c.g) / delta;
    h *= 60.0;
    return h < 0.0 ? h + 360.0 : h;
}

// Lightness-based saturation of the HLS model, tested against the given lightness.
double HlsSaturation(const UnitRGB& c, double l) {
    const double delta = c.max - c.min;
    return l <= 0.5 ? delta / (c.max + c.min) : delta / (2.0 - c.max - c.min);
}

} // namespace

bool RGB2HSV(TBpp32 c, double* h, double* s, double* v) {
    const UnitRGB u = ToUnit(c);
    *v = u.max;
    *s = u.max == 0.0 ? 0.0 : (u.max - u.min) / u.max;
    *h = *s == 0.0 ? -1.0 : HueDegrees(u);
    return true;
}

bool HSV2RGB(double h, double s, double v, TBpp32* out) {
    if (s == 0.0) {
        if (h != -1.0) return false;
        StoreRGB(out, v, v, v);
        return true;
    }
    if (h == 360.0) h = 0.0;
    // A hue outside 0..360 falls outside the six sectors and gives black.
    if (!(h >= 0.0 && h < 360.0)) {
        StoreRGB(out, 0, 0, 0);
        return true;
    }
    h /= 60.0;
    const int i = static_cast<int>(std::floor(h));
    const double f = h - i;
    const double p = (1.0 - s) * v, q = (1.0 - f * s) * v, t = (1.0 - (1.0 - f) * s) * v;
    switch (i) {
    case 0:
        StoreRGB(out, v, t, p);
        break;
    case 1:
        StoreRGB(out, q, v, p);
        break;
    case 2:
        StoreRGB(out, p, v, t);
        break;
    case 3:
        StoreRGB(out, p, q, v);
        break;
    case 4:
        StoreRGB(out, t, p, v);
        break;
    default:
        StoreRGB(out, v, p, q);
        break;
    }
    return true;
}

bool RGB2HSV_INT(TBpp32 c, int* h, int* s, int* v) {
    const int r = c.r, g = c.g, b = c.b;
    const int max = std::max({r, g, b}), delta = max - std::min({r, g, b});
    *v = max;
    *s = max == 0 ? 0 : delta * 1000 / max;
    if (*s == 0) {
        *h = -1;
        return true;
    }
    int hue;
    if (r == max)
        hue = (g - b) * 100 / delta;
    else if (g == max)
        hue = (b - r) * 100 / delta + 200;
    else
        hue = (r - g) * 100 / delta + 400;
    hue *= 6;
    *h = hue < 0 ? hue + 3600 : hue;
    return true;
}

bool HSV2RGB_INT(int h, int s, int v, int* r, int* g, int* b) {
    *r = *g = *b = 0;
    if (s == 0) {
        *r = *g = *b = v;
        return true;
    }
    if (h == 3600) h = 0;
    const int i = h / 600; // truncates toward zero: hues -599..-1 still land in sector 0
    if (i < 0 || i > 5) return true;
    // 64-bit so that out-of-range arguments cannot overflow.
    const int64_t S = s, V = v;
    const int64_t f = int64_t(h / 6) * 10 - int64_t(i) * 1000;
    const int p = int((1000 - S) * V / 1000);
    const int q = int((1000 - f * S / 1000) * V / 1000);
    const int t = int((1000 - (1000 - f) * S / 1000) * V / 1000);
    switch (i) {
    case 0:
        *r = v, *g = t, *b = p;
        break;
    case 1:
        *r = q, *g = v, *b = p;
        break;
    case 2:
        *r = p, *g = v, *b = t;
        break;
    case 3:
        *r = p, *g = q, *b = v;
        break;
    case 4:
        *r = t, *g = p, *b = v;
        break;
    default:
        *r = v, *g = p, *b = q;
        break;
    }
    return true;
}

bool HSV2RGB_INT(int h, int s, int v, TBpp32* out) {
    int r, g, b;
    HSV2RGB_INT(h, s, v, &r, &g, &b);
    out->r = static_cast<uint8_t>(r);
    out->g = static_cast<uint8_t>(g);
    out->b = static_cast<uint8_t>(b);
    return true;
}

bool RGB2HLS(TBpp32 c, double* h, double* l, double* s) {
    const UnitRGB u = ToUnit(c);
    *l = (u.max + u.min) / 2.0;
    if (u.max == u.min) {
        *s = 0.0;
        *h = -1.0;
        return true;
    }
    *s = HlsSaturation(u, *l);
    *h = HueDegrees(u);
    return true;
}

double HLSValue(double m1, double m2, double hue) {
    if (hue > 360.0)
        hue -= 360.0;
    else if (hue < 0.0)
        hue += 360.0;
    if (hue < 60.0) return m1 + (m2 - m1) * hue / 60.0;
    if (hue < 180.0) return m2;
    if (hue < 240.0) return m1 + (m2 - m1) * (240.0 - hue) / 60.0;
    return m1;
}

bool HLS2RGB(double h, double l, double s, TBpp32* out) {
    if (s == 0.0) {
        if (h != -1.0) return false;
        StoreRGB(out, l, l, l);
        return true;
    }
    const double m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double m1 = 2.0 * l - m2;
    StoreRGB(out, HLSValue(m1, m2, h + 120.0), HLSValue(m1, m2, h), HLSValue(m1, m2, h - 120.0));
    return true;
}

bool RGB2HLS_Blend(TBpp32 c, double* h, double* l, double* s) {
    const UnitRGB u = ToUnit(c);
    *l = 0.3 * u.r + 0.59 * u.g + 0.11 * u.b;
    if (u.max == u.min) {
        *s = 0.0;
        *h = -1.0;
        return true;
    }
    *s = HlsSaturation(u, *l);
    *h = HueDegrees(u);
    return true;
}

void HLS2RGB_Blend(double h, double l, double s, int* r, int* g, int* b) {
    if (s == 0.0 || h == -1.0) {
        *r = *g = *b = Channel255(l);
        return;
    }
    const double m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double m1 = 2.0 * l - m2;
    *r = Channel255(HLSValue(m1, m2, h + 120.0));
    *g = Channel255(HLSValue(m1, m2, h));
    *b = Channel255(HLSValue(m1, m2, h - 120.0));
}

void RGB2HCL(TBpp32 c, double* h, double* chroma, double* l) {
    // Decided on the bytes so that white gives exactly 1.
    if (c.r == 255 && c.g == 255 && c.b == 255) {
        *l = 1.0, *chroma = 0.0, *h = -1.0;
        return;
    }
    if (c.r == 0 && c.g == 0 && c.b == 0) {
        *l = 0.0, *chroma = 0.0, *h = -1.0;
        return;
    }
    const UnitRGB u = ToUnit(c);
    *l = 0.11 * u.b + (0.59 * u.g + 0.3 * u.r);
    if (u.max == u.min) {
        *chroma = 0.0, *h = -1.0;
        return;
    }
    const double d = u.max - u.min;
    double hue;
    if (u.r == u.max)
        hue = (u.g - u.b) * 60.0 / d;
    else if (u.g == u.max)
        hue = (u.b - u.r) * 60.0 / d + 120.0;
    else
        hue = (u.r - u.g) * 60.0 / d + 240.0;
    *chroma = d;
    *h = hue < 0.0 ? hue + 360.0 : hue;
}

namespace {

// Which channel (0 R, 1 G, 2 B) is largest, middle and smallest in each 60-degree sector, with
// the luma weights of the largest and the middle one.
struct HclSector {
    int largest, middle, smallest;
    double wMax, wMid;
};
constexpr HclSector kHclSectors[6] = {
    {0, 1, 2, 0.3, 0.59},  {1, 0, 2, 0.59, 0.3}, {1, 2, 0, 0.59, 0.11},
    {2, 1, 0, 0.11, 0.59}, {2, 0, 1, 0.11, 0.3}, {0, 2, 1, 0.3, 0.11},
};

// (1 - wMax) - wMid x, formed per sector as the colour arithmetic has always formed it, so that
// results agree at truncation boundaries.
double BrightDenominator(int sector, double x) {
    switch (sector) {
    case 0:
        return 0.7 - 0.59 * x;
    case 2:
        return 0.41 - 0.11 * x;
    case 5:
        return 0.7 - 0.11 * x;
    default:
        return (1.0 - kHclSectors[sector].wMid * x) - kHclSectors[sector].wMax;
    }
}

} // namespace

void HCL2RGB(double h, double chroma, double l, int* r, int* g, int* b) {
    if (chroma == 0.0 || h == -1.0) {
        *r = *g = *b = Channel255(l);
        return;
    }
    // Only -1 or 0 <= h < 360 name a hue; anything else gives black.
    if (!(h >= 0.0 && h < 360.0)) {
        *r = *g = *b = 0;
        return;
    }
    const int i = static_cast<int>(h / 60.0);
    const double x = 1.0 - std::fabs((h / 60.0 - 2 * (i / 2)) - 1.0);
    const HclSector& sec = kHclSectors[i];
    const double c = chroma;
    const double m = l - (sec.wMax * c + sec.wMid * x * c);
    double big, mid, small;
    if (m < 0.0) { // too dark for this chroma: shrink it down to black's edge of the cube
        const double c1 = c + m / (sec.wMid * x + sec.wMax);
        big = c1, mid = x * c1, small = 0.0;
    } else if (c + m > 1.0) { // too bright: shrink it to the white edge
        const double c2 = (1.0 - l) / BrightDenominator(i, x);
        const double m2 = l - (sec.wMax * c2 + sec.wMid * x * c2);
        big = c2 + m2, mid = x * c2 + m2, small = m2;
    } else {
        big = c + m, mid = x * c + m, small = m;
    }
    int rgb[3];
    rgb[sec.largest] = Channel255(big);
    rgb[sec.middle] = Channel255(mid);
    rgb[sec.smallest] = Channel255(small);
    *r = rgb[0], *g = rgb[1], *b = rgb[2];
}

} // namespace kiln

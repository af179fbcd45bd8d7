// The roller: every dab maps a strip of tip images onto the quad between the last three
// stroke positions, so the tips follow the stroke's bends. Several tips follow each other in
// order or at random (from the stroke's random table, so a step drawn again gets the same tip
// and hue), once or repeated, and the tips can be recoloured and hue-shifted.
#include "core/base/numeric.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/dab_contract.h"
#include "core/brush/manga_brush.h"
#include "core/brush/stroke_material.h"
#include "core/engine/manga_density.h"
#include "core/image/blt_rect.h"
#include "core/image/color_models.h"
#include "core/image/texmap.h"

#include <algorithm>

namespace kiln {

namespace {

enum TRollerParam { kApplyColour, kHue, kHueJitter, kOneCycle, kRepeat, kRandomOrder };

constexpr int kRandomTable = 1024;
constexpr int kTenthsPerTurn = 3600;

int RollerValue(const CBrushInfo& brush, TRollerParam i) {
    return brush.property.values[i];
}

// (v + (v >> 8) + 1) >> 8, equal to v / 255 rounded down for every v up to 255 x 255.
int Div255Round(int v) {
    return (v + (v >> 8) + 1) >> 8;
}

// The level of a tip the roller reads: the colour picture on 32-bit targets, else the ink.
CImage32* Level(const CStrokeMaterial& tip, int level, const CImage32*) {
    return tip.mipmap.m_level[level];
}
CImage8* Level(const CStrokeMaterial& tip, int level, const CImage8*) {
    return tip.densityMipmap.m_level[level];
}

} // namespace

CStrokeMaterial* CMangaBrush::RollerMaterial(int k, int last, const CBrushInfo* brush) const {
    const bool random = RollerValue(*brush, kRandomOrder) != 0;
    auto entry = [&](int step) { return random ? m_randoms[size_t(step) % kRandomTable] : step; };
    const int index = RollerValue(*brush, kRepeat) != 0 || k < last ? entry(k) : entry(last);
    return brush->IndexMaterial(index, nullptr);
}

void CMangaBrush::RollerApplyColor(int k, CImage32* image, const CMangaBrushParam* p) const {
    const CBrushInfo& brush = *p->stroke->Info();
    const TBpp32 fg = p->info->color, bg = p->info->colorBG;
    if (RollerValue(brush, kApplyColour) != 0)
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x) {
                // Dark pixels take the foreground colour, light ones the background colour.
                TBpp32 c = image->PixelGetNC(x, y);
                const int e = (c.r + c.g + c.b) / 3;
                auto mix = [e](int b, int f) { return uint8_t(Div255Round(e * b + (255 - e) * f)); };
                c = TBpp32{mix(bg.b, fg.b), mix(bg.g, fg.g), mix(bg.r, fg.r), c.a};
                image->PixelSetNC(x, y, c);
            }
    const int hue = RollerValue(brush, kHue), jitter = RollerValue(brush, kHueJitter);
    if (hue == 0 && jitter == 0) return;
    const int t = m_randoms[size_t(k) % kRandomTable];
    const int shift = hue * kTenthsPerTurn / 100 + jitter * ((t % 1800) - kTenthsPerTurn) / 100;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            TBpp32 c = image->PixelGetNC(x, y);
            int h = 0, s = 0, v = 0;
            if ((c.r == c.g && c.g == c.b) || !RGB2HSV_INT(c, &h, &s, &v)) continue;
            HSV2RGB_INT(((h + shift) % kTenthsPerTurn + kTenthsPerTurn) % kTenthsPerTurn, s, v, &c);
            image->PixelSetNC(x, y, c);
        }
}

void CMangaBrush::DrawRoller(CMangaBrushParam* p, double interval, double, bool& drawn) {
    if (m_type != BrushRoller || m_depth == 0) return;
    const CBrushInfo& brush = *p->stroke->Info();
    if (!brush.tips) return;
    if (!m_first && interval < DabThreshold(BrushRoller, brush)) return;
    const int ox = m_maskOffsetX, oy = m_maskOffsetY;
    m_rollerPoints.emplace_back(p->x + ox, p->y + oy);
    if (m_rollerPoints.size() < 3) return;
    // Four positions are kept: the newest waits while the quad ends at the one before it.
    if (m_rollerPoints.size() == 5) m_rollerPoints.erase(m_rollerPoints.begin());
    const CVector2d p0 = m_rollerPoints[0], p1 = m_rollerPoints[1], p2 = m_rollerPoints[2];
    const CVector2d d1 = (p1 - p0).Normalized(), d2 = (p2 - p1).Normalized();
    const CVector2d e1(d1.y, -d1.x), e2(d2.y, -d2.x);
    const double r = p->radius;
    const CVector2d a = p0 + e1 * r, b = p1 + e2 * r, c = p1 - e2 * r, d = p0 - e1 * r;
    p->UpdatePoints({a, b, c, d}, -ox, -oy);

    const double s = (p0 - p1).Length() / (2.0 * r);
    const int k0 = TruncToInt(m_rollerLength);
    const double g = m_rollerLength - k0;
    const int count = brush.MaterialNum(), last = count - 1;
    const bool oneCycle = RollerValue(brush, kOneCycle) != 0;
    if (oneCycle && k0 >= count) return;
    const CStrokeMaterial* first = RollerMaterial(k0, last, &brush);
    if (!first) return;

    // The strip: the tip of step k0 and those after it side by side, a blank row above and below.
    auto roll = [&](auto* strip, auto* density) {
        double f = 0;
        const int level = TipLevel(2.0 * r / first->height, &f);
        auto* firstLevel = Level(*first, level, strip);
        if (!firstLevel) return;
        const int w = firstLevel->width, h = firstLevel->height;
        using Pixel = std::remove_cvref_t<decltype(strip->PixelGet(0, 0))>;
        if (!strip->Resize(count == 1 ? w : 2 * std::max(w, h), h + 2)) return;
        strip->Fill(Pixel{});
        CBltInfo<Pixel> put;
        put.op = BltCopy;
        for (int step = k0, x = 0; x < strip->width; ++step, x += w) {
            const CStrokeMaterial* tip = RollerMaterial(step, last, &brush);
            auto* image = tip ? Level(*tip, level, strip) : nullptr;
            if (!image) break;
            if constexpr (std::is_same_v<Pixel, TBpp32>) {
                if (RollerValue(brush, kApplyColour) || RollerValue(brush, kHue) ||
                    RollerValue(brush, kHueJitter)) {
                    CImage32 copy;
                    copy.Copy(*image);
                    RollerApplyColor(step, &copy, p);
                    BltRect(&put, *strip, x, 1, copy, 0, 0, copy.width, copy.height);
                    continue;
                }
            }
            BltRect(&put, *strip, x, 1, *image, 0, 0, image->width, image->height);
        }
        const double advance = s * h / w;
        m_rollerLength += advance;
        CTexmapInfo info;
        info.opacity = uint8_t(p->pressureAlpha);
        info.sampling = 1;
        info.wrap = true;
        if (oneCycle) {
            // The cycle ends with the last tip: nothing may repeat after it.
            if (count == 1)
                info.wrap = false;
            else if (k0 >= last)
                strip->Fill(w, 1, w, h, Pixel{});
        }
        const double u0 = g * w, u1 = u0 + advance * w;
        CTexMapVertex quad;
        quad.Add(a.x, a.y, u0, 0);
        quad.Add(b.x, b.y, u1, 0);
        quad.Add(c.x, c.y, u1, h + 2);
        quad.Add(d.x, d.y, u0, h + 2);
        Texmap(density, strip, &quad, &info);
        drawn = true;
    };
    if (m_depth == 32) {
        CImage32 strip;
        roll(&strip, &m_density->density32);
    } else {
        CImage8 strip;
        roll(&strip, &m_density->density8);
    }
}

} // namespace kiln

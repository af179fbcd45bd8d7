// The watercolour dabs: before every dab the paint the brush carries is mixed with the colours
// under the dab, and the dab is painted in the mixed colour: into the watercolour buffer on
// 32-bit layers (the composite lays it over the pre-stroke layer), straight into 8-bit layers.
#include "core/brush/manga_brush_wc.h"
#include "core/base/numeric.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/manga_brush.h"
#include "core/engine/manga_density.h"
#include "core/image/blend_normal.h"
#include "core/image/fill_circle.h"

namespace kiln {

namespace {

// The corners d away from the dab centre, each coordinate truncated toward zero.
void Corners(const CMangaBrushParam* p, double d, int (&x)[4], int (&y)[4]) {
    const double dx[4] = {-d, d, d, -d}, dy[4] = {-d, -d, d, d};
    for (int i = 0; i < 4; ++i) x[i] = TruncToInt(p->x + dx[i]), y[i] = TruncToInt(p->y + dy[i]);
}

} // namespace

TWaterMix WaterMix(const CMangaBrushParam* p, int mixing, int refill) {
    return {0.8 * p->radius, mixing / 100.0 * 0.2, refill / 100.0 * 0.15};
}

void CMangaBrush::MixWC32(CMangaBrushParam* p, CWaterColor* wc, double d, double m, double k) {
    if (m_depth != 32 || !wc) return;
    int x[4], y[4];
    Corners(p, d, x, y);
    TBpp32 c[4];
    for (int i = 0; i < 4; ++i) {
        // The colour as it shows now: the stroke's paint (page pixels) over the layer.
        c[i] = m_layer32->PixelGet(x[i], y[i]);
        const TBpp32 paint = Bpp32(m_density->density64.PixelGet(x[i] + m_maskOffsetX, y[i] + m_maskOffsetY));
        PixelSetDA(&c[i], &paint, 255);
    }
    wc->Mix32(c[0], c[1], c[2], c[3], m, k);
}

void CMangaBrush::MixWC8(CMangaBrushParam* p, CWaterColor* wc, double d, double m, double k) {
    if (m_depth != 8 || !wc) return;
    int x[4], y[4];
    Corners(p, d, x, y);
    TBpp32 c[4];
    for (int i = 0; i < 4; ++i) c[i] = TBpp32{0, 0, m_layer8->PixelGet(x[i], y[i]).v, 0};
    wc->Mix8(c[0], c[1], c[2], c[3], m, k);
}

void CMangaBrush::DrawWC(CMangaBrushParam* p, double interval, bool& drawn) {
    if (!AdmitCircle(p, BrushWC, interval) || (m_depth != 32 && m_depth != 8)) return;
    CBrushInfo& brush = *p->stroke->Info();
    const TWaterMix mix = WaterMix(p, brush.property.values[0], brush.property.values[1]);
    auto circle = [&](auto colour, int opacity) {
        CCircleInfo<decltype(colour)> c;
        c.color = colour;
        c.opacity = typename decltype(colour)::Channel(opacity);
        c.antialias = p->info->antiAlias;
        c.fade = brush.softEdge;
        c.fadePower = 2.5;
        c.dither = p->info->dither;
        return c;
    };
    if (m_depth == 32) {
        MixWC32(p, &brush.waterColor, mix.distance, mix.mixing, mix.refill);
        const auto c = circle(Bpp64(brush.waterColor.Color32()), p->alpha * 256);
        FillCircleAA64_Auto(&m_density->density64, m_mask, 0, 0, p->x + m_maskOffsetX, p->y + m_maskOffsetY,
                            p->radius, &c);
    } else {
        MixWC8(p, &brush.waterColor, mix.distance, mix.mixing, mix.refill);
        const auto c = circle(m_erase ? TBpp8{0} : brush.waterColor.Color8(), p->alpha);
        FillCircleAA8_Auto(m_layer8, m_mask, m_maskOffsetX, m_maskOffsetY, p->x, p->y, p->radius, &c);
    }
    drawn = true;
}

} // namespace kiln

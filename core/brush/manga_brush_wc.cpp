// The watercolour dabs: before every dab the paint the brush carries is mixed with the colours
// under the dab, and the dab is painted in the mixed colour: into the watercolour buffer on
// 32-bit layers (the composite lays it over the pre-stroke layer), straight into 8-bit layers.
#include "core/brush/manga_brush_wc.h"
#include "core/base/frand.h"
#include "core/base/numeric.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/dab_contract.h"
#include "core/brush/manga_brush.h"
#include "core/brush/stroke_material.h"
#include "core/engine/manga_density.h"
#include "core/image/blend_normal.h"
#include "core/image/blt_rect.h"
#include "core/image/fill_circle.h"

#include <cmath>

namespace kiln {

namespace {

// The corners d away from the dab centre, each coordinate truncated toward zero.
void Corners(const CMangaBrushParam* p, double d, int (&x)[4], int (&y)[4]) {
    const double dx[4] = {-d, d, d, -d}, dy[4] = {-d, -d, d, d};
    for (int i = 0; i < 4; ++i) x[i] = TruncToInt(p->x + dx[i]), y[i] = TruncToInt(p->y + dy[i]);
}

// A dab opacity 0..255 on the 16-bit channels of the watercolour buffer. 255 must reach 65535:
// scaled by 256 it stops at 65280, and a stroke at full opacity would leave the layer at alpha
// 254, never opaque.
uint16_t WideOpacity(int alpha) {
    return uint16_t(alpha * 257);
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
        const auto c = circle(Bpp64(brush.waterColor.Color32()), WideOpacity(p->alpha));
        FillCircleAA64_Auto(&m_density->density64, m_mask, 0, 0, p->x + m_maskOffsetX, p->y + m_maskOffsetY,
                            p->radius, &c);
    } else {
        MixWC8(p, &brush.waterColor, mix.distance, mix.mixing, mix.refill);
        const auto c = circle(m_erase ? TBpp8{0} : brush.waterColor.Color8(), p->alpha);
        FillCircleAA8_Auto(m_layer8, m_mask, m_maskOffsetX, m_maskOffsetY, p->x, p->y, p->radius, &c);
    }
    drawn = true;
}

void CMangaBrush::PaintTipWC(CMangaBrushParam* p, const TPlacedTip& tip, int left, int top) {
    p->dirty.Add(NRECT(left, top, tip.width, tip.height));
    const CWaterColor& wc = p->stroke->Info()->waterColor;
    const int ox = m_maskOffsetX, oy = m_maskOffsetY;
    if (m_depth == 32) {
        CBltInfo<TBpp64> paint;
        paint.op = BltNormalDA;
        paint.opacity = WideOpacity(p->alpha);
        paint.paintColor = Bpp64(wc.Color32());
        BltRect(&paint, m_density->density64, left + ox, top + oy, tip.tip->work8, 0, 0, tip.width,
                tip.height);
        if (m_mask) {
            // The buffer holds the whole stroke: its alpha is limited to the selection there.
            CBltInfo<TBpp64> limit;
            limit.op = BltAlphaMin;
            BltRect(&limit, m_density->density64, left + ox, top + oy, *m_mask, left + ox, top + oy,
                    tip.width, tip.height);
        }
    } else if (m_depth == 8) {
        CutByMask(tip, left, top);
        CBltInfo<TBpp8> paint;
        paint.op = m_erase ? BltSub : BltPaint;
        paint.opacity = uint8_t(p->alpha);
        paint.paintColor = wc.Color8();
        BltRect(&paint, *m_layer8, left, top, tip.tip->work8, 0, 0, tip.width, tip.height);
    }
}

void CMangaBrush::DrawBitmapWC(CMangaBrushParam* p, int index, double interval, double t, bool& drawn) {
    if (m_type != BrushBitmapWC || (m_depth != 32 && m_depth != 8)) return;
    CBrushInfo& brush = *p->stroke->Info();
    if (!m_first && interval < DabThreshold(BrushBitmapWC, brush)) return;
    double sizeFactor = 1.0;
    CStrokeMaterial* tip = brush.OrderMaterial(&sizeFactor);
    if (!tip) return;
    double x1, y1, x2, y2;
    GetXY(p->stroke, index, t, x1, y1, x2, y2);
    TPlacedTip placed;
    if (!PlaceTip(p, tip, 2.0 * p->radius, sizeFactor, -Atan3(y2 - y1, x2 - x1), 1, 2, 3, true, &placed))
        return;
    const int* v = brush.property.values;
    const TWaterMix mix = WaterMix(p, v[4], v[5]);
    MixWC32(p, &brush.waterColor, mix.distance, mix.mixing, mix.refill);
    MixWC8(p, &brush.waterColor, mix.distance, mix.mixing, mix.refill);
    PaintTipWC(p, placed, TruncToInt(p->x - placed.width * 0.5), TruncToInt(p->y - placed.height * 0.5));
    if (placed.angle != 0) p->scale = 1.42;
    drawn = true;
}

void CMangaBrush::DrawScatterWC(CMangaBrushParam* p, int index, double interval, double t, bool& drawn) {
    if (m_type != BrushScatterWC || (m_depth != 32 && m_depth != 8)) return;
    CBrushInfo& brush = *p->stroke->Info();
    if (!m_first && interval < DabThreshold(BrushScatterWC, brush)) return;
    const int* v = brush.property.values;
    const TScatterStep step = BeginScatter(p, index, t);
    const TWaterMix mix = WaterMix(p, v[6], v[7]);
    for (int k = 0; k < step.count; ++k) {
        double sizeFactor = 1.0;
        CStrokeMaterial* tip = brush.RandomMaterial(&sizeFactor);
        TPlacedTip placed;
        if (!tip || !PlaceTip(p, tip, step.width, sizeFactor, step.direction, 3, 4, 5, true, &placed))
            continue;
        // Every particle mixes at the dab centre, so the paint changes from particle to particle.
        MixWC32(p, &brush.waterColor, mix.distance, mix.mixing, mix.refill);
        MixWC8(p, &brush.waterColor, mix.distance, mix.mixing, mix.refill);
        int left, top;
        ThrowParticle(p, placed.width, placed.height, &left, &top);
        PaintTipWC(p, placed, left, top);
        drawn = true;
    }
    brush.scatterCarry -= step.count;
}

} // namespace kiln

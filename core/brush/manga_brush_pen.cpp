// The circular dabs an artist uses most: pen, eraser, the two edge pens, the airbrush and the
// dot pen and dot eraser. On 32- and 8-bit layers they only raise coverage in the work buffers;
// on 1-bit layers the pen, eraser, airbrush and dot kinds set or clear the layer's bits.
#include "core/brush/brush_info.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/dab_contract.h"
#include "core/brush/draw_line_dot.h"
#include "core/brush/manga_brush.h"
#include "core/engine/manga_density.h"
#include "core/image/fill_circle.h"

#include <algorithm>

namespace kiln {

namespace {

// The dab's own rim sampling from the renderer.
template <class Pixel> CCircleInfo<Pixel> DabCircle(const CMangaBrushParam* p) {
    CCircleInfo<Pixel> c;
    c.subSamples = p->sampling;
    c.subStepX = p->samplingStepX;
    c.subStepY = p->samplingStepY;
    return c;
}

} // namespace

// The gate for the circular dabs. The first dab of a stroke passes whatever its interval; later
// ones must reach the brush's threshold. The dirty box grows only after both tests, so a refused
// dab leaves p->dirty alone. The box is in layer pixels, without the mask offset.
bool CMangaBrush::AdmitCircle(CMangaBrushParam* p, TBrushType kind, double interval) {
    if (m_type != kind) return false;
    if (!m_first && interval < DabThreshold(kind, *p->stroke->Info())) return false;
    p->dirty.Add(CircleDabBox(p->x, p->y, p->radius));
    return true;
}

// Shared by pen and eraser. The bit matters only on 1-bit layers, maxMode and fade only on the
// others, where painting and erasing lay the same coverage.
void CMangaBrush::PenDisc(CMangaBrushParam* p, uint8_t bit, bool maxMode, bool fade, bool& drawn) {
    const CMangaBrushUpdateInfo& info = *p->info;
    bool fast = p->radius > p->fastCircleRadius && !info.dither;
    if (m_depth == 32 || m_depth == 8) {
        CCircleInfo<TBpp8> c = DabCircle<TBpp8>(p);
        c.color = TBpp8{255};
        c.opacity = uint8_t(p->alpha);
        c.maxMode = maxMode;
        c.antialias = info.antiAlias;
        c.fade = fade;
        c.dither = info.dither;
        // The fast fill is kept for large, hard, undithered discs. Coverage also rules out
        // antialiasing and fading; the 1-bit branch does not, since it uses neither. Both branches
        // fall back to the general fill when there is a mask, because the fast calls take none.
        fast = fast && !info.antiAlias && !fade;
        // The coverage buffer is in page pixels, so the centre is shifted. The 1-bit branch draws
        // straight into the layer with an unshifted centre and hands the offsets over for the mask
        // instead.
        const double cx = p->x + m_maskOffsetX, cy = p->y + m_maskOffsetY;
        if (fast && !m_mask)
            FillCircle8Fast(&m_density->density8, cx, cy, p->radius, &c);
        else
            FillCircleAA8_Auto(&m_density->density8, m_mask, 0, 0, cx, cy, p->radius, &c);
        drawn = true;
    } else if (m_depth == 1) {
        CCircleInfo<TBpp1> c = DabCircle<TBpp1>(p);
        c.color = TBpp1{bit};
        c.opacity = uint8_t(p->alpha);
        c.dither = info.dither;
        if (fast && !m_mask)
            FillCircle1Fast(m_layer1, p->x, p->y, p->radius, &c);
        else
            FillCircle1_Auto(m_layer1, m_mask, m_maskOffsetX, m_maskOffsetY, p->x, p->y, p->radius, &c);
        drawn = true;
    }
}

void CMangaBrush::DrawPen(CMangaBrushParam* p, double interval, bool& drawn) {
    if (!AdmitCircle(p, BrushPen, interval)) return;
    // A pen in erase mode clears bits whatever the colour; otherwise the colour is reduced to one
    // bit.
    const uint8_t bit = m_erase ? 0 : CBrushInfo::Color1(p->info->color).v;
    PenDisc(p, bit, true, false, drawn);
}

void CMangaBrush::DrawErase(CMangaBrushParam* p, double interval, bool& drawn) {
    if (!AdmitCircle(p, BrushErase, interval)) return;
    // A soft eraser fades its rim and lets dabs blend; bits have no soft rim.
    const bool soft = p->stroke->Info()->softEdge;
    PenDisc(p, 0, !soft, soft, drawn);
}

// Lays two discs on one centre in separate buffers, which then differ over the ring between inner
// and the dab's radius. The layer itself is not touched, even at 1 bit.
void CMangaBrush::EdgeDiscs(CMangaBrushParam* p, double inner, bool& drawn) {
    if (m_depth == 0) return;
    CCircleInfo<TBpp8> c = DabCircle<TBpp8>(p);
    c.color = TBpp8{255};
    c.opacity = uint8_t(p->alpha);
    c.maxMode = true;
    c.antialias = p->info->antiAlias;
    c.dither = p->info->dither;
    const double cx = p->x + m_maskOffsetX, cy = p->y + m_maskOffsetY;
    FillCircleAA8_Auto(&m_density->edgeA, m_mask, 0, 0, cx, cy, p->radius, &c);
    // An inner radius of 0 or less means the ring fills the whole disc, so edgeB gets nothing from
    // this dab.
    if (inner > 0) FillCircleAA8_Auto(&m_density->edgeB, m_mask, 0, 0, cx, cy, inner, &c);
    drawn = true;
}

void CMangaBrush::DrawEdge(CMangaBrushParam* p, double interval, bool& drawn) {
    if (!AdmitCircle(p, BrushEdge, interval)) return;
    const int percent = p->stroke->Info()->property.values[0];
    // The ring is a share of the radius and scales with the dab: 25 percent of radius 40 gives an
    // inner radius of 30.
    EdgeDiscs(p, p->radius * (1.0 - percent / 100.0), drawn);
}

void CMangaBrush::DrawEdge2(CMangaBrushParam* p, double interval, bool& drawn) {
    if (!AdmitCircle(p, BrushEdge2, interval)) return;
    const int pixels = p->stroke->Info()->property.values[0];
    // Here the ring has a fixed width: 5 pixels on radius 40 leave 35, while on radius 3 the
    // result is held at 0 and no inner disc is drawn.
    EdgeDiscs(p, std::max(0.0, p->radius - pixels), drawn);
}

void CMangaBrush::DrawAir(CMangaBrushParam* p, double interval, bool& drawn) {
    if (!AdmitCircle(p, BrushAir, interval)) return;
    const CMangaBrushUpdateInfo& info = *p->info;
    if (m_depth == 32 || m_depth == 8) {
        CCircleInfo<TBpp16> c;
        c.color = TBpp16{65535};
        // Widens the 8-bit alpha to the 16-bit buffer's range; the largest, 255, becomes 65280 and
        // still fits.
        c.opacity = uint16_t(p->alpha * 256);
        c.antialias = info.antiAlias;
        c.densityUnion = true;
        c.fade = true;
        c.dither = info.dither;
        FillCircleAA16_Auto(&m_density->density16, m_mask, 0, 0, p->x + m_maskOffsetX, p->y + m_maskOffsetY,
                            p->radius, &c);
        drawn = true;
    } else if (m_depth == 1) {
        CCircleInfo<TBpp1> c;
        c.color = TBpp1{uint8_t(m_erase ? 0 : CBrushInfo::Color1(info.color).v)};
        c.opacity = uint8_t(p->alpha);
        c.fade = true;
        // A single bit cannot hold a partly covered rim, so the fade is dithered here regardless
        // of info.dither.
        c.dither = true;
        FillCircle1_Auto(m_layer1, m_mask, m_maskOffsetX, m_maskOffsetY, p->x, p->y, p->radius, &c);
        drawn = true;
    }
}

// Draws a segment between two stroke points rather than a disc, so it skips AdmitCircle: no
// interval test applies and p->dirty is not extended here. Size comes from dotSize and opacity is
// fixed at 255, so the dab's radius and alpha play no part.
void CMangaBrush::DrawDot(CMangaBrushParam* p, int index, bool& drawn) {
    if (m_type != BrushDotPen && m_type != BrushDotErase) return;
    p->segmentMode = true;
    const CBrushStroke& stroke = *p->stroke;
    // The segment needs its end point too: a stroke of three points has segments 0 and 1, and a
    // single point draws nothing. By now segmentMode is already set, even if the call stops here.
    if (index < 0 || index + 1 >= stroke.Count() || m_depth == 0) return;
    const TStrokePoint& a = stroke.points[index];
    const TStrokePoint& b = stroke.points[index + 1];
    // The end points are recorded in layer pixels, before any mask offset is added.
    p->segX1 = a.x, p->segY1 = a.y, p->segX2 = b.x, p->segY2 = b.y;
    const int size = stroke.Info()->dotSize;
    if (m_depth == 32 || m_depth == 8) {
        const double ox = m_maskOffsetX, oy = m_maskOffsetY;
        DrawLineDot(&m_density->density8, a.x + ox, a.y + oy, b.x + ox, b.y + oy, size, TBpp8{255}, 255,
                    m_mask, 0, 0);
    } else {
        const bool clear = m_type == BrushDotErase || m_erase;
        const TBpp1 bit{uint8_t(clear ? 0 : CBrushInfo::Color1(p->info->color).v)};
        DrawLineDot(m_layer1, a.x, a.y, b.x, b.y, size, bit, 255, m_mask, m_maskOffsetX, m_maskOffsetY);
    }
    drawn = true;
}

} // namespace kiln

// The clone stamp: the dab copies the layer from a fixed offset. On 32-bit layers the dab
// lays coverage and the composite paints the pre-stroke copy through it (nothing comes from
// beyond the copy's edges); on 8- and 1-bit layers the dab paints the layer with its own
// pixels, read with wrap-around.
#include "core/brush/brush_info.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/fill_circle_stamp.h"
#include "core/brush/manga_brush.h"
#include "core/engine/manga_density.h"
#include "core/image/blend_normal.h"
#include "core/image/fill_circle.h"

namespace kiln {

namespace {

template <class Pixel> CCircleInfo<Pixel> StampCircle(const CMangaBrushParam* p) {
    CCircleInfo<Pixel> c;
    c.opacity = uint8_t(p->alpha);
    c.antialias = p->info->antiAlias;
    c.fade = p->stroke->Info()->softEdge;
    c.dither = p->info->dither;
    return c;
}

} // namespace

void CMangaBrush::DrawStamp(CMangaBrushParam* p, double interval, bool& drawn) {
    if (!AdmitCircle(p, BrushStampSource, interval)) return;
    const CBrushInfo& brush = *p->stroke->Info();
    if (m_depth == 32) {
        CCircleInfo<TBpp8> c = StampCircle<TBpp8>(p);
        c.color = TBpp8{255};
        c.subSamples = p->sampling;
        c.subStepX = p->samplingStepX;
        c.subStepY = p->samplingStepY;
        FillCircleAA8(&m_density->density8, m_mask, 0, 0, p->x + m_maskOffsetX, p->y + m_maskOffsetY,
                      p->radius, &c);
    } else if (m_depth == 8) {
        CCircleInfo<TBpp8> c = StampCircle<TBpp8>(p);
        c.subSamples = 4;
        FillCircleStamp(m_layer8, m_mask, m_maskOffsetX, m_maskOffsetY, p->x, p->y, p->radius, &c,
                        brush.stampOffsetX, brush.stampOffsetY);
    } else if (m_depth == 1) {
        CCircleInfo<TBpp1> c = StampCircle<TBpp1>(p);
        c.subSamples = 4;
        FillCircleStamp(m_layer1, m_mask, m_maskOffsetX, m_maskOffsetY, p->x, p->y, p->radius, &c,
                        brush.stampOffsetX, brush.stampOffsetY);
    } else {
        return;
    }
    drawn = true;
}

void CMangaBrush::BltStamp(CImageTile32* layer, const CImageTile32& saved, int x, int y, int w, int h,
                           const CImageTile8& density, int sx, int sy, int ox, int oy) {
    NRECT a(x, y, w, h);
    a.Clip(layer->Width(), layer->Height());
    for (int i = a.y; i < a.Bottom(); ++i)
        for (int j = a.x; j < a.Right(); ++j) {
            const int coverage = density.PixelGet(j + ox, i + oy).v;
            if (coverage == 0) continue;
            TBpp32 v = layer->PixelGet(j, i);
            const TBpp32 source = saved.PixelGet(j + sx, i + sy);
            PixelSetDA(&v, &source, uint8_t(coverage));
            layer->PixelSet(j, i, v);
        }
}

} // namespace kiln

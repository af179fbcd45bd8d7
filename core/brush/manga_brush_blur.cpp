// The blur brush: its dabs lay soft coverage; the composite blurs the layer's pre-stroke copy
// where the stroke newly reaches and mixes the blurred copy into the layer by that coverage.
#include "core/base/dif_rect.h"
#include "core/brush/brush_gauss_blur.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/manga_brush.h"
#include "core/engine/manga_density.h"
#include "core/image/blt_rect.h"
#include "core/image/fill_circle.h"
#include "core/image/pixel_math.h"

#include <algorithm>

namespace kiln {

namespace {

TBpp32 Mix(TBpp32 p, TBpp32 b, int w, bool protectAlpha) {
    auto mix = [w](int pc, int bc) { return uint8_t(Div255(pc * (255 - w) + bc * w)); };
    // A transparent pixel has no colour of its own to keep: it takes the blurred colour whole.
    const TBpp32 c = p.a == 0 ? b : TBpp32{mix(p.b, b.b), mix(p.g, b.g), mix(p.r, b.r), 0};
    return TBpp32{c.b, c.g, c.r, protectAlpha ? p.a : mix(p.a, b.a)};
}

TBpp8 Mix(TBpp8 p, TBpp8 b, int w, bool) {
    return TBpp8{uint8_t(Div255(b.v * w + p.v * (255 - w)))};
}

template <class Tile>
void MixBlurred(const NRECT& r, Tile* layer, const Tile& blurred, const Tile& saved,
                const CImageTile8& density, int ox, int oy, bool protectAlpha) {
    NRECT a = r;
    a.Clip(layer->Width(), layer->Height());
    for (int i = a.y; i < a.Bottom(); ++i)
        for (int j = a.x; j < a.Right(); ++j)
            layer->PixelSet(j, i,
                            Mix(saved.PixelGet(j, i), blurred.PixelGet(j, i),
                                density.PixelGet(j + ox, i + oy).v, protectAlpha));
}

// Blurs the pre-stroke copy over each part (grown by the kernel's reach, so the part's edge
// sees its true neighbours) into the blurred copy, both in layer pixels.
template <class Tile>
void BlurParts(const std::vector<NRECT>& parts, Tile& saved, Tile* gauss, double sigma, int margin) {
    CBltInfo<typename Tile::PixelType> copy;
    copy.op = BltCopy;
    for (const NRECT& part : parts) {
        if (part.width <= 0 || part.height <= 0) continue;
        NRECT grown = part;
        grown.Extend(margin, margin);
        Tile temp;
        if (!temp.Resize(saved.Width(), saved.Height())) return;
        BltRect(&copy, temp, grown.x, grown.y, saved, grown.x, grown.y, grown.width, grown.height);
        BrushGaussBlur(grown, &temp, sigma);
        BltRect(&copy, *gauss, part.x, part.y, temp, part.x, part.y, part.width, part.height);
    }
}

} // namespace

void CMangaBrush::DrawBlur(CMangaBrushParam* p, double interval, bool& drawn) {
    if (!AdmitCircle(p, BrushBlur, interval) || (m_depth != 32 && m_depth != 8)) return;
    CCircleInfo<TBpp8> c;
    c.color = TBpp8{255};
    c.opacity = uint8_t(p->alpha);
    c.antialias = p->info->antiAlias;
    c.subSamples = 3;
    c.fade = true;
    FillCircleAA8(&m_density->density8, m_mask, 0, 0, p->x + m_maskOffsetX, p->y + m_maskOffsetY, p->radius,
                  &c);
    drawn = true;
}

void CMangaBrush::BltParam(const CBrushInfo* brush, double R, double& sigma, int& extent, bool& paint,
                           bool& erase) const {
    const int amount = brush ? brush->property.values[0] : 0;
    sigma = R / 32.0 + (R / 6.0 - R / 32.0) * amount / 100.0;
    extent = int(3.0 * sigma + 2.0);
    paint = erase = false;
    if (ScriptCoverage()) {
        paint = !m_erase;
        erase = m_erase;
    }
}

void CMangaBrush::Blend(const NRECT& r, CImageTile32* layer, const CImageTile32& blurred,
                        const CImageTile32& saved, const CImageTile8& density) const {
    MixBlurred(r, layer, blurred, saved, density, m_maskOffsetX, m_maskOffsetY, m_protectAlpha);
}

void CMangaBrush::Blend(const NRECT& r, CImageTile8* layer, const CImageTile8& blurred,
                        const CImageTile8& saved, const CImageTile8& density) const {
    MixBlurred(r, layer, blurred, saved, density, m_maskOffsetX, m_maskOffsetY, m_protectAlpha);
}

void CMangaBrush::UpdateBlur(CBrushInfo* brush, CMangaBrushUpdateInfo* info, const NRECT& r) {
    double sigma = 0;
    int margin = 0;
    bool paint = false, erase = false;
    BltParam(brush, brush->Size(info->width, 1.0) * 0.5, sigma, margin, paint, erase);
    // What the previous call covered is blurred already; the same rectangle again adds nothing.
    std::vector<NRECT> parts;
    int kind = 0;
    if (!DifRect(r, m_lastRect, parts, &kind)) return;
    CMangaDensity& d = *m_density;
    if (m_depth == 32) {
        BlurParts(parts, *m_saved32, &d.gauss32, sigma, margin);
        Blend(r, m_layer32, d.gauss32, *m_saved32, d.density8);
    } else if (m_depth == 8) {
        BlurParts(parts, *m_saved8, &d.gauss8, sigma, margin);
        Blend(r, m_layer8, d.gauss8, *m_saved8, d.density8);
    }
}

} // namespace kiln

// The pattern brush: its dabs lay plain circular coverage; the composite paints a repeating
// picture through it, the brush's first tip (when a brush draws) or the stamp tool's pattern
// images (its pattern mode). The picture is read with wrapped coordinates, so a pattern of any
// size tiles the layer without copies.
#include "core/brush/brush_info.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/manga_brush.h"
#include "core/brush/stroke_material.h"
#include "core/engine/manga_density.h"
#include "core/image/blend_normal.h"
#include "core/image/fill_circle.h"
#include "core/image/opaque_colours.h"

#include <algorithm>

namespace kiln {

namespace {

int Grey(TBpp32 c) {
    return (c.r + c.g + c.b) / 3;
}

// The ink of a colour as it shows over white paper.
int InkOverWhite(TBpp32 c) {
    // A fully transparent colour leaves the paper white and gives ink 0, while opaque black gives
    // 255. Grey ignores alpha, so colours that may be translucent have to be laid on the paper
    // first.
    TBpp32 paper = kWhite;
    PixelSet(&paper, &c, 255);
    return 255 - Grey(paper);
}

// Visits every pixel (j, i) of r inside the layer with coverage above 0 (read in page pixels).
template <class Tile, class Visit>
void ForCovered(const NRECT& r, const Tile& layer, const CImageTile8& cover, int ox, int oy, Visit visit) {
    // Only r is clipped, and in layer pixels; the offsets turn each position into page pixels for
    // the coverage read. The visitor gets the coverage by value, so it may scale it freely, and a
    // return inside it skips that one pixel only.
    NRECT a = r;
    a.Clip(layer.Width(), layer.Height());
    for (int i = a.y; i < a.Bottom(); ++i)
        for (int j = a.x; j < a.Right(); ++j)
            if (const int c = cover.PixelGet(j + ox, i + oy).v) visit(j, i, c);
}

} // namespace

// Lays coverage alone, on 1-bit layers too; the PatternBlt methods read it back from density8 and
// choose the colour for each pixel.
void CMangaBrush::DrawPattern(CMangaBrushParam* p, double interval, bool& drawn) {
    if (!AdmitCircle(p, BrushPattern, interval) || m_depth == 0) return;
    CCircleInfo<TBpp8> c;
    c.color = TBpp8{255};
    c.opacity = uint8_t(p->alpha);
    c.maxMode = true;
    c.antialias = p->info->antiAlias;
    c.subSamples = p->sampling;
    c.subStepX = p->samplingStepX;
    c.subStepY = p->samplingStepY;
    c.fade = p->stroke->Info()->softEdge;
    c.dither = p->info->dither;
    FillCircleAA8_Auto(&m_density->density8, m_mask, 0, 0, p->x + m_maskOffsetX, p->y + m_maskOffsetY,
                       p->radius, &c);
    drawn = true;
}

// Paints onto the layer's current pixels, not onto a saved copy, so a second call over the same
// area adds the paint again unless the layer was restored in between.
void CMangaBrush::PatternBlt32(const CBrushInfo* brush, const CMangaBrushUpdateInfo* info, const NRECT& r) {
    if (m_depth != 32 || !brush || !info) return;
    const CStrokeMaterial* tip = m_patternFromTip ? brush->FirstMaterial() : nullptr;
    if (m_patternFromTip && !tip) return;
    // With the value 1 the picture only supplies alpha for the current colour; with any other
    // value a tip or 32-bit texture paints in its own colours.
    const bool foreground = brush->property.values[0] == 1;
    ForCovered(r, *m_layer32, m_density->density8, m_maskOffsetX, m_maskOffsetY, [&](int j, int i, int w) {
        // The black start matters for 8- and 1-bit textures outside foreground mode: they replace
        // only the alpha, so their ink comes out black.
        TBpp32 paint = foreground ? info->color : Bpp32(0xff000000u);
        if (tip) {
            if (foreground)
                paint.a = tip->density.PixelGetLoop(j, i).v;
            else
                paint = tip->PixelGetLoop(j, i);
        } else {
            // The textures are tried in turn and a later one overrides the alpha of an earlier
            // one, while the colour from a 32-bit texture stays.
            if (m_texture32) {
                const TBpp32 t = m_texture32->PixelGetLoop(j, i);
                if (foreground)
                    paint.a = uint8_t(InkOverWhite(t));
                else
                    paint = t;
            }
            if (m_texture8) paint.a = m_texture8->PixelGetLoop(j, i).v;
            if (m_texture1) paint.a = m_texture1->PixelGetLoop(j, i).v ? 255 : 0;
        }
        TBpp32 v = m_layer32->PixelGet(j, i);
        if (m_erase) {
            // Only a full pattern pixel under full coverage erases.
            const int e = paint.a * w;
            // The product over 255 is what the alpha loses: pattern alpha 128 under coverage 128
            // gives 16384, which takes off 64. A product below 255 would take off nothing, so the
            // pixel is left unwritten.
            if (e < 255) return;
            v.a = uint8_t(std::max(0, v.a - e / 255));
        } else if (m_protectAlpha) {
            PixelSet(&v, &paint, uint8_t(w));
        } else {
            PixelSetDA(&v, &paint, uint8_t(w));
        }
        m_layer32->PixelSet(j, i, v);
    });
}

// Works in ink, where 255 is black, so colour pictures are inverted through their grey value.
// Without a tip or texture to read, nothing is painted.
void CMangaBrush::PatternBlt8(const CBrushInfo* brush, const NRECT& r) {
    if (m_depth != 8 || !brush) return;
    const CStrokeMaterial* tip = m_patternFromTip ? brush->FirstMaterial() : nullptr;
    if (m_patternFromTip ? !tip : !m_texture32 && !m_texture8 && !m_texture1) return;
    ForCovered(r, *m_layer8, m_density->density8, m_maskOffsetX, m_maskOffsetY, [&](int j, int i, int c) {
        int ink = 0;
        if (tip) {
            // A tip with transparency lets its alpha thin the coverage: alpha 128 under coverage
            // 255 leaves 128. Other tips give their density as ink at unchanged coverage, so their
            // empty areas paint ink 0 over the layer.
            if (tip->hasTransparency) {
                const TBpp32 t = tip->PixelGetLoop(j, i);
                ink = 255 - Grey(t);
                if (t.a != 255) c = t.a * c / 255;
            } else {
                ink = tip->density.PixelGetLoop(j, i).v;
            }
        } else {
            if (m_texture32) {
                const TBpp32 t = m_texture32->PixelGetLoop(j, i);
                // Leaves the layer pixel as it is and ends the visit, so an 8- or 1-bit texture is
                // not consulted here either.
                if (t.a == 0) return;
                ink = t.a == 255 ? 255 - Grey(t) : InkOverWhite(t);
                if (t.a != 255) c = t.a * c / 255;
            }
            if (m_texture8) ink = m_texture8->PixelGetLoop(j, i).v;
            if (m_texture1) ink = m_texture1->PixelGetLoop(j, i).v ? 255 : 0;
        }
        TBpp8 v = m_layer8->PixelGet(j, i);
        if (m_erase) {
            // Ink is taken off in proportion: coverage 200 on ink 100 gives 20000, which removes
            // 78. The max keeps a lighter pixel from wrapping round below 0.
            if (c * ink < 255) return;
            v.v = uint8_t(std::max(0, v.v - c * ink / 255));
        } else {
            const TBpp8 paint{uint8_t(ink)};
            PixelSet(&v, &paint, uint8_t(c));
        }
        m_layer8->PixelSet(j, i, v);
    });
}

void CMangaBrush::PatternBlt1(const CBrushInfo* brush, const NRECT& r) {
    if (m_depth != 1 || !brush) return;
    const CStrokeMaterial* tip = m_patternFromTip ? brush->FirstMaterial() : nullptr;
    if (m_patternFromTip ? !tip : !m_texture32 && !m_texture8 && !m_texture1) return;
    // 384 is three times 128, so a pixel is dark when its mean is below 128: a sum of 383 sets the
    // bit, 384 does not.
    auto dark = [](TBpp32 t) { return t.r + t.g + t.b < 384; };
    ForCovered(r, *m_layer1, m_density->density8, m_maskOffsetX, m_maskOffsetY, [&](int j, int i, int c) {
        bool bit = false;
        if (tip) {
            if (tip->hasTransparency) {
                const TBpp32 t = tip->PixelGetLoop(j, i);
                // A mostly transparent pixel keeps the layer's bit, unlike an opaque light one,
                // which goes on to clear it when painting.
                if (t.a < 128) return;
                bit = dark(t);
            } else {
                bit = tip->density.PixelGetLoop(j, i).v >= 128;
            }
        } else {
            if (m_texture32) {
                const TBpp32 t = m_texture32->PixelGetLoop(j, i);
                if (t.a < 128) return;
                bit = dark(t);
            }
            if (m_texture8) bit = m_texture8->PixelGetLoop(j, i).v >= 128;
            if (m_texture1) bit = m_texture1->PixelGetLoop(j, i).v != 0;
        }
        if (m_erase) {
            // Erasing needs a set pattern bit and at least half coverage. Painting below has no
            // such threshold: any coverage above 0 writes the pattern's bit, zeros included.
            if (bit && c >= 128) m_layer1->PixelSet(j, i, TBpp1{0});
            return;
        }
        m_layer1->PixelSet(j, i, TBpp1{uint8_t(bit ? 1 : 0)});
    });
}

} // namespace kiln

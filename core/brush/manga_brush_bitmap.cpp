// The bitmap and scatter dabs: a tip image turned and scaled into the tip's scratch image, then
// painted straight into the layer, in the foreground colour (the tip's ink as coverage) or in
// the tip's own colours, with optional colour and hue jitter. The scatter kind throws several
// small tips around each dab position. Their watercolour forms live in manga_brush_wc.cpp.
#include "core/base/frand.h"
#include "core/base/numeric.h"
#include "core/base/random.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/dab_contract.h"
#include "core/brush/manga_brush.h"
#include "core/brush/scatter_strong.h"
#include "core/brush/stroke_material.h"
#include "core/geometry/blt_rot.h"
#include "core/image/blend_normal.h"
#include "core/image/blt_rect.h"
#include "core/image/color_helpers.h"
#include "core/image/color_models.h"

#include <cmath>
#include <numbers>

namespace kiln {

namespace {

// Parameter indexes of the two kinds: rotate along, rotation angle, random rotation, apply the
// foreground colour, colour jitter and hue jitter.
struct TTipParams {
    int along, turn, random, foreground, colourJitter, hueJitter;
};
constexpr TTipParams kBitmap{1, 2, 3, 4, 5, 6};
constexpr TTipParams kScatter{3, 4, 5, 6, 7, 8};

// Moves the paint colour toward the background by a random share of c percent.
TBpp32 JitterTowardBackground(TBpp32 colour, TBpp32 background, int c) {
    if (c <= 0) return colour;
    const int opacity = TruncToInt(Frand() * c * 255 / 100) % 256;
    PixelSet(&colour, &background, uint8_t(opacity));
    return colour;
}

// Turns the hue by a random amount of up to half of h percent of a turn either way; greys have
// no hue to turn.
TBpp32 HueJitter(TBpp32 colour, int h) {
    double hue = 0, s = 0, v = 0;
    if (h <= 0 || !RGB2HSV(colour, &hue, &s, &v)) return colour;
    const int range = h * 360;
    hue += TruncToInt(Frand() * (range / 100)) - range / 200;
    if (hue > 360) hue -= 360;
    if (hue < 0) hue += 360;
    HSV2RGB(hue, s, v, &colour);
    return colour;
}

// The placed tip's scratch image blitted into the layer with its box at (left, top).
template <class Layer, class Pixel>
void BlitScratch(Layer* layer, const CMangaBrush::TPlacedTip& tip, int left, int top, TBltType op,
                 Pixel colour, int opacity) {
    CBltInfo<Pixel> info;
    info.op = op;
    info.paintColor = colour;
    info.opacity = uint8_t(opacity);
    if (tip.ink)
        BltRect(&info, *layer, left, top, tip.tip->work8, 0, 0, tip.width, tip.height);
    else
        BltRect(&info, *layer, left, top, tip.tip->work32, 0, 0, tip.width, tip.height);
}

} // namespace

bool CMangaBrush::PlaceTip(CMangaBrushParam* p, CStrokeMaterial* tip, double d, double sizeFactor,
                           double direction, int along, int turn, int random, bool ink, TPlacedTip* out) {
    double scale = 0;
    const int level = TipLevel(d / tip->MaxSide() * sizeFactor, &scale);
    double angle = direction;
    ApplyRotParam2(p->stroke->Info(), along, turn, random, angle);
    out->tip = tip;
    out->ink = ink;
    out->angle = angle;
    auto turnInto = [&](auto* scratch, const auto* image) {
        if (!image) return false;
        int w = 0, h = 0;
        MwMh(image->width, image->height, scale, angle, &w, &h);
        if (!scratch->Resize(w, h)) return false;
        scratch->Fill(std::remove_cvref_t<decltype(image->PixelGet(0, 0))>{});
        BltRot(scratch, image, angle, scale, p->info->antiAlias, nullptr, 0, 0, w, h, image->width / 2,
               image->height / 2);
        out->width = w;
        out->height = h;
        return true;
    };
    return ink ? turnInto(&tip->work8, tip->densityMipmap.m_level[level])
               : turnInto(&tip->work32, tip->mipmap.m_level[level]);
}

void CMangaBrush::CutByMask(const TPlacedTip& tip, int left, int top) {
    if (!m_mask) return;
    const int mx = left + m_maskOffsetX, my = top + m_maskOffsetY;
    if (tip.ink) {
        CBltInfo<TBpp8> cut;
        cut.op = BltSubInverse;
        BltRect(&cut, tip.tip->work8, 0, 0, *m_mask, mx, my, tip.width, tip.height);
    } else {
        CBltInfo<TBpp32> cut;
        cut.op = BltEraseOutside;
        BltRect(&cut, tip.tip->work32, 0, 0, *m_mask, mx, my, tip.width, tip.height);
    }
}

void CMangaBrush::PaintTip(CMangaBrushParam* p, const TPlacedTip& tip, int left, int top, TBpp32 colour) {
    p->dirty.Add(NRECT(left, top, tip.width, tip.height));
    CutByMask(tip, left, top);
    const bool ink = tip.ink;
    if (m_depth == 32) {
        const TBltType op = m_erase ? BltErase : m_protectAlpha ? BltNormal : BltNormalDA;
        BlitScratch(m_layer32, tip, left, top, op, colour, p->alpha);
    } else if (m_depth == 8) {
        const TBltType op = m_erase ? BltSub : ink ? BltPaint : BltNormal;
        BlitScratch(m_layer8, tip, left, top, op, TBpp8{uint8_t(255 - ARGB2Y(colour))}, p->alpha);
    } else if (m_depth == 1) {
        // A light colour takes ink away where the tip covers.
        const TBltType op = m_erase ? BltSub : !ink ? BltNormal : ARGB2Y(colour) > 127 ? BltSub : BltOr;
        BlitScratch(m_layer1, tip, left, top, op, TBpp1{1}, p->alpha);
    }
}

TBpp32 CMangaBrush::TipColour(const CMangaBrushParam* p, int colourJitter, int hueJitter) const {
    if (m_depth == 1) return p->info->color;
    const TBpp32 jittered = JitterTowardBackground(p->info->color, p->info->colorBG, colourJitter);
    return m_depth == 32 ? HueJitter(jittered, hueJitter) : jittered;
}

void CMangaBrush::DrawBitmap(CMangaBrushParam* p, int index, double interval, double t, bool& drawn) {
    if (m_type != BrushBitmap || m_depth == 0) return;
    CBrushInfo& brush = *p->stroke->Info();
    if (!m_first && interval < DabThreshold(BrushBitmap, brush)) return;
    double sizeFactor = 1.0;
    CStrokeMaterial* tip = brush.OrderMaterial(&sizeFactor);
    if (!tip) return;
    const int* v = brush.property.values;
    double x1, y1, x2, y2;
    GetXY(p->stroke, index, t, x1, y1, x2, y2);
    TPlacedTip placed;
    if (!PlaceTip(p, tip, 2.0 * p->radius, sizeFactor, -Atan3(y2 - y1, x2 - x1), kBitmap.along, kBitmap.turn,
                  kBitmap.random, v[kBitmap.foreground] == 1, &placed))
        return;
    const int left = TruncToInt(p->x - placed.width * 0.5), top = TruncToInt(p->y - placed.height * 0.5);
    PaintTip(p, placed, left, top, TipColour(p, v[kBitmap.colourJitter], v[kBitmap.hueJitter]));
    // A turned tip reaches past the dab's circle; the renderer grows the first dab's outline.
    if (placed.angle != 0) p->scale = 1.42;
    drawn = true;
}

CMangaBrush::TScatterStep CMangaBrush::BeginScatter(CMangaBrushParam* p, int index, double t) {
    CBrushInfo& brush = *p->stroke->Info();
    const int* v = brush.property.values;
    const double r = p->radius;
    if (r > 0) brush.scatterCarry += p->distance / (2.0 * r) * ScatterStrong(brush.property, 0);
    TScatterStep step;
    step.width = 2.0 * r * v[1] / 100.0;
    if (v[2] > 0) step.width *= 1.0 - Frand() * v[2] / 100.0;
    double x1, y1, x2, y2;
    GetXY(p->stroke, index, t, x1, y1, x2, y2);
    step.direction = -Atan3(y2 - y1, x2 - x1);
    step.count = TruncToInt(brush.scatterCarry);
    return step;
}

void CMangaBrush::ThrowParticle(const CMangaBrushParam* p, int w, int h, int* left, int* top) {
    const double a = Frand(), b = Frand() * 2.0 * std::numbers::pi;
    *left = TruncToInt(p->x + a * p->radius * std::cos(b) - w * 0.5);
    *top = TruncToInt(p->y + a * p->radius * std::sin(b) - h * 0.5);
}

void CMangaBrush::DrawScatter(CMangaBrushParam* p, int index, double interval, double t, bool& drawn) {
    if (m_type != BrushScatter || m_depth == 0) return;
    CBrushInfo& brush = *p->stroke->Info();
    if (!m_first && interval < DabThreshold(BrushScatter, brush)) return;
    const int* v = brush.property.values;
    const TScatterStep step = BeginScatter(p, index, t);
    for (int k = 0; k < step.count; ++k) {
        double sizeFactor = 1.0;
        CStrokeMaterial* tip = brush.RandomMaterial(&sizeFactor);
        TPlacedTip placed;
        if (!tip || !PlaceTip(p, tip, step.width, sizeFactor, step.direction, kScatter.along, kScatter.turn,
                              kScatter.random, v[kScatter.foreground] == 1, &placed))
            continue;
        int left, top;
        ThrowParticle(p, placed.width, placed.height, &left, &top);
        PaintTip(p, placed, left, top, TipColour(p, v[kScatter.colourJitter], v[kScatter.hueJitter]));
        drawn = true;
    }
    brush.scatterCarry -= step.count;
}

} // namespace kiln

// What brush scripts draw: polygons, rectangles, discs and single pixels, each through the
// target's paint rules. In direct mode a shape goes into the layer, through a layer-sized work
// image when a selection mask, protected alpha or erasing must shape it first; in coverage
// mode it only raises the stroke's coverage buffer, which the renderer blends like a pen's.
// Script coordinates may be anything (NaN, infinities, 1e300): every position is clamped
// before it becomes a pixel, and every area the script touches is cut to the layer before it
// is recorded.
#include "core/base/numeric.h"
#include "core/brush/brush_info.h"
#include "core/brush/manga_brush.h"
#include "core/engine/manga_density.h"
#include "core/geometry/polygon_fill.h"
#include "core/image/blt_rect.h"
#include "core/image/color_helpers.h"
#include "core/image/dab_box.h"
#include "core/image/fill_circle.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace kiln {

namespace {

// Only NaN differs from itself, so it becomes 0 here, because std::clamp would hand it back
// unchanged. Infinities end at plus or minus kScriptCoordLimit.
double ClampCoord(double v) {
    return v == v ? std::clamp(v, -kScriptCoordLimit, kScriptCoordLimit) : 0.0;
}

std::vector<CVector2<double>> Clamped(const std::vector<CVector2<double>>& points) {
    std::vector<CVector2<double>> out(points);
    for (CVector2<double>& p : out) p = {ClampCoord(p.x), ClampCoord(p.y)};
    return out;
}

// The work image of a target, sized to the layer on first use.
template <class Tile> Tile* Work(std::unique_ptr<Tile>& image, int width, int height) {
    // The image is kept from shape to shape, so each user clears it after blitting; leftover
    // pixels would otherwise show up in a later shape whose box covers them. The result is nullptr
    // when the width still differs after Resize, so callers must test it before drawing.
    if (!image) image = std::make_unique<Tile>();
    if (image->Width() != width || image->Height() != height) image->Resize(width, height);
    return image->Width() == width ? image.get() : nullptr;
}

// Only the width and height of size are used; the positions in both images come separately,
// because mask and coverage buffer are addressed with an offset the layer does not have. The
// default opacity is the full channel value of the target's pixel type.
template <class Dst, class Src>
void Blit(Dst& dst, int dx, int dy, Src& src, int sx, int sy, const NRECT& size, TBltType op,
          typename Dst::PixelType paint = {}, int opacity = ChannelMax(typename Dst::PixelType{})) {
    CBltInfo<typename Dst::PixelType> info;
    info.op = op;
    info.paintColor = paint;
    info.opacity = typename Dst::PixelType::Channel(opacity);
    BltRect(&info, dst, dx, dy, src, sx, sy, size.width, size.height);
}

} // namespace

// With no layer attached the rectangle stays as constructed, and ProgArea and AddScriptRect then
// work against that.
NRECT CMangaBrush::ScriptLayerRect() const {
    NRECT layer;
    if (m_layer32) layer = NRECT(0, 0, m_layer32->Width(), m_layer32->Height());
    if (m_layer8) layer = NRECT(0, 0, m_layer8->Width(), m_layer8->Height());
    if (m_layer1) layer = NRECT(0, 0, m_layer1->Width(), m_layer1->Height());
    return layer;
}

// Counts the pixels of the part of a box that lies on the layer, rounding each side up. On a 100 x
// 50 layer, the corners (-10, 5) and (20.5, 60) give sides of 20.5 and 45, so 21 * 45 = 945. A NaN
// corner fails the comparisons with 0 and yields 0, and the 64-bit product leaves room for large
// sides.
int64_t CMangaBrush::ProgArea(double x0, double y0, double x1, double y1) const {
    const NRECT layer = ScriptLayerRect();
    const double w = std::min(x1, double(layer.width)) - std::max(x0, 0.0);
    const double h = std::min(y1, double(layer.height)) - std::max(y0, 0.0);
    return w > 0 && h > 0 ? int64_t(std::ceil(w)) * int64_t(std::ceil(h)) : 0;
}

// The same area goes into two records with different lifetimes: m_luaRect is emptied before every
// dab's "main" and becomes that dab's rectangle, while m_luaDirty keeps growing until LastProgram
// empties it.
void CMangaBrush::AddScriptRect(const NRECT& r) {
    NRECT inside;
    inside.GetAnd(r, ScriptLayerRect());
    m_luaRect.Add(inside);
    m_luaDirty.Add(inside);
}

// The caller's fill is run with an image, a pixel value and an opacity that depend on the depth
// and mode, so it must accept every pixel type. It draws in layer coordinates, also into a work
// image, which has the layer's size. The box b must enclose all that fill paints, since only b is
// blitted from the work image and recorded as touched. Mask and coverage buffer positions are
// layer positions plus ox, oy.
template <class Fill> void CMangaBrush::ProgShape(const NRECT& b, TBpp32 color, uint8_t alpha, Fill fill) {
    const int ox = m_maskOffsetX, oy = m_maskOffsetY;
    const int width = m_depth == 32 ? m_layer32->Width() : m_depth == 8 ? m_layer8->Width() : 0;
    const int height = m_depth == 32 ? m_layer32->Height() : m_depth == 8 ? m_layer8->Height() : 0;
    if (m_depth == 1) {
        const uint8_t bit = CBrushInfo::Color1(color).v;
        CImageTile1* work =
            m_mask || m_erase ? Work(m_luaWork1, m_layer1->Width(), m_layer1->Height()) : nullptr;
        if (!work) {
            fill(*m_layer1, TBpp1{bit}, alpha);
        } else {
            // The shape is drawn as 1 whatever the colour, since a shape of 0 could not be told
            // from the cleared background. The colour comes in with the last blit: 1 is ORed into
            // the layer, while 0 and erasing both take the shape out.
            fill(*work, TBpp1{1}, alpha);
            if (m_mask) Blit(*work, b.x, b.y, *m_mask, b.x + ox, b.y + oy, b, BltSubInverse);
            Blit(*m_layer1, b.x, b.y, *work, b.x, b.y, b, bit && !m_erase ? BltOr : BltSub);
            work->Clear();
        }
    } else if (m_depth != 0 && BrushScriptMode() == 1) {
        // Coverage only rises to the shape's level, so overlapping shapes never build up.
        CImageTile8* work = Work(m_luaWork8, width, height);
        // Leaving here skips AddScriptRect too, so a shape that was not drawn is not reported as
        // touched.
        if (!work) return;
        fill(*work, TBpp8{255}, alpha);
        if (m_mask) Blit(*work, b.x, b.y, *m_mask, b.x + ox, b.y + oy, b, BltSubInverse);
        // The mask has to cut the shape before this step: once raised, the buffer no longer tells
        // this shape's coverage from that of earlier ones. The colour plays no part in this
        // branch.
        Blit(m_density->density8, b.x + ox, b.y + oy, *work, b.x, b.y, b, BltMax);
        work->Clear();
    } else if (m_depth == 32) {
        CImageTile32* work = m_mask || m_protectAlpha || m_erase ? Work(m_luaWork32, width, height) : nullptr;
        if (!work) {
            fill(*m_layer32, color, alpha);
        } else {
            fill(*work, color, alpha);
            if (m_mask) Blit(*work, b.x, b.y, *m_mask, b.x + ox, b.y + oy, b, BltEraseOutside);
            // Erasing wins over protected alpha when both are set.
            const TBltType paint = m_erase ? BltErase : m_protectAlpha ? BltNormal : BltNormalDA;
            Blit(*m_layer32, b.x, b.y, *work, b.x, b.y, b, paint);
            work->Clear();
        }
    } else if (m_depth == 8) {
        const TBpp8 ink = CBrushInfo::Color8(color);
        CImageTile8* work = m_mask || m_erase ? Work(m_luaWork8, width, height) : nullptr;
        if (!work) {
            fill(*m_layer8, ink, alpha);
        } else {
            // Drawn at full strength so that the work image holds the bare shape. Ink and alpha
            // enter once, in the final blit; using alpha here as well would apply it twice.
            fill(*work, TBpp8{255}, 255);
            if (m_mask) Blit(*work, b.x, b.y, *m_mask, b.x + ox, b.y + oy, b, BltSubInverse);
            Blit(*m_layer8, b.x, b.y, *work, b.x, b.y, b, m_erase ? BltSub : BltPaint, ink, alpha);
            work->Clear();
        }
    } else {
        return;
    }
    AddScriptRect(b);
}

// The box and the fill both use the clamped copy, so the recorded area matches what is drawn.
// Capturing by reference is fine because ProgShape runs the fill before it returns.
void CMangaBrush::ProgPolygon(const std::vector<CVector2<double>>& points, TBpp32 color, uint8_t alpha) {
    if (m_depth == 0 || points.empty()) return;
    const std::vector<CVector2<double>> safe = Clamped(points);
    CPolygonInfo info;
    info.antiAlias = info.overSample = m_luaAntiAlias;
    ProgShape(PolygonBox(safe, 0, 0), color, alpha, [&](auto& image, auto value, uint8_t opacity) {
        FillPolygonNZ(&image, safe, value, opacity, &info);
    });
}

void CMangaBrush::ProgPolygons(const std::vector<std::vector<CVector2<double>>>& contours, TBpp32 color,
                               uint8_t alpha) {
    if (m_depth == 0) return;
    std::vector<std::vector<CVector2<double>>> safe;
    NRECT box;
    for (const auto& contour : contours) {
        safe.push_back(Clamped(contour));
        box.Add(PolygonBox(safe.back(), 0, 0));
    }
    // The box is the union over the contours, which go to a single FillPolygon call together. An
    // empty list leaves it null, and nothing is drawn or recorded.
    if (box.IsNull()) return;
    CPolygonInfo info;
    info.antiAlias = info.overSample = m_luaAntiAlias;
    ProgShape(box, color, alpha, [&](auto& image, auto value, uint8_t opacity) {
        FillPolygon(&image, safe, value, opacity, &info);
    });
}

void CMangaBrush::ProgRect(int x, int y, int width, int height, TBpp32 color, uint8_t alpha) {
    if (m_depth == 0) return;
    ProgShape(NRECT(x, y, width, height), color, alpha, [&](auto& image, auto value, uint8_t opacity) {
        using Pixel = decltype(value);
        CFillInfo<Pixel> f;
        // A 1-bit value must replace what is there, because a direct fill with 0 has to clear
        // pixels; the deeper formats blend with the given opacity.
        f.op = std::is_same_v<Pixel, TBpp1> ? FillCopy : FillNormalDA;
        f.opacity = opacity;
        f.color = value;
        image.Fill(&f, x, y, width, height);
    });
}

void CMangaBrush::ProgCircle(double x, double y, double r, TBpp32 color, uint8_t alpha, bool hard,
                             double fade) {
    // Written as a negated range so that a NaN radius is refused along with zero, negative and
    // oversized ones.
    if (m_depth == 0 || !(r > 0.0 && r <= kMaxDabRadius)) return;
    x = ClampCoord(x), y = ClampCoord(y);
    const int ox = m_maskOffsetX, oy = m_maskOffsetY;
    // Small discs get more subsamples, as each edge pixel is a larger share of them: radius 1.5
    // takes 9, 2 takes 7, 4 takes 5, and 5 or more takes 4.
    const int scale = r < 2 ? 9 : r < 3 ? 7 : r < 5 ? 5 : 4;
    auto circle = [&](auto pixel, uint8_t opacity) {
        CCircleInfo<decltype(pixel)> c;
        c.color = pixel;
        c.opacity = opacity;
        c.antialias = m_luaAntiAlias;
        c.subSamples = scale;
        c.fade = !hard;
        c.fadePower = fade == fade ? fade : 1.0;
        c.compositeDA = !m_protectAlpha;
        return c;
    };
    // One pixel of margin on each side holds the soft edge. For x = 10.5 and r = 3 the box starts
    // at 6 and is 8 wide, covering pixels 6 to 13, while the disc spans 7.5 to 13.5.
    const NRECT box(TruncToInt(x - r - 1.0), TruncToInt(y - r - 1.0), TruncToInt(2.0 * r + 2.0),
                    TruncToInt(2.0 * r + 2.0));
    if (m_depth == 1) {
        // Erasing needs no work image here, since drawing 0 already clears pixels. The script's
        // alpha is not used at this depth.
        const auto c = circle(TBpp1{uint8_t(m_erase ? 0 : CBrushInfo::Color1(color).v)}, 255);
        // The fast fill takes no mask, so it serves only large discs without a selection.
        if (r > 10.0 && !m_mask)
            FillCircle1Fast(m_layer1, x, y, r, &c);
        else
            FillCircle1_Auto(m_layer1, m_mask, ox, oy, x, y, r, &c);
    } else if (BrushScriptMode() == 1) {
        auto c = circle(TBpp8{255}, alpha);
        c.maxMode = true;
        // The centre is already shifted into the coverage buffer's coordinates, which the mask
        // shares, so the mask offset is 0 here and not ox, oy.
        FillCircleAA8_Auto(&m_density->density8, m_mask, 0, 0, x + ox, y + oy, r, &c);
    } else if (m_depth == 32) {
        const auto c = circle(color, alpha);
        CImageTile32* work = m_erase ? Work(m_luaWork32, m_layer32->Width(), m_layer32->Height()) : nullptr;
        if (!work) {
            // When erasing finds no work image the disc is skipped, because drawing it directly
            // would paint colour instead of removing it.
            if (!m_erase) FillCircleAA32_Auto(m_layer32, m_mask, ox, oy, x, y, r, &c);
        } else {
            FillCircleAA32_Auto(work, m_mask, ox, oy, x, y, r, &c);
            Blit(*m_layer32, box.x, box.y, *work, box.x, box.y, box, BltErase);
            work->Clear();
        }
    } else {
        // Erasing removes the disc's coverage whatever the colour.
        const auto c = circle(m_erase ? TBpp8{255} : CBrushInfo::Color8(color), alpha);
        CImageTile8* work = m_erase ? Work(m_luaWork8, m_layer8->Width(), m_layer8->Height()) : nullptr;
        if (!work) {
            if (!m_erase) FillCircleAA8_Auto(m_layer8, m_mask, ox, oy, x, y, r, &c);
        } else {
            FillCircleAA8_Auto(work, m_mask, ox, oy, x, y, r, &c);
            Blit(*m_layer8, box.x, box.y, *work, box.x, box.y, box, BltSub);
            work->Clear();
        }
    }
    AddScriptRect(box);
}

TBpp32 CMangaBrush::ProgPixelGet(int x, int y) const {
    constexpr TBpp32 kWhite = Bpp32(0xffffffffu), kBlack = Bpp32(0xff000000u);
    if (m_depth == 32) return m_layer32->PixelGet(x, y);
    if (m_depth == 8) {
        // The unsigned casts turn negative positions into huge values, so one comparison per axis
        // checks both ends. Outside the layer counts as no ink and reads as white.
        const bool inside =
            unsigned(x) < unsigned(m_layer8->Width()) && unsigned(y) < unsigned(m_layer8->Height());
        // The layer stores ink, the script sees brightness: a stored 55 reads as grey 200.
        const uint8_t grey = uint8_t(255 - (inside ? m_layer8->PixelGet(x, y).v : 0));
        return TBpp32{grey, grey, grey, 255};
    }
    if (m_depth == 1) return m_layer1->PixelGet(x, y).v ? kBlack : kWhite;
    return TBpp32{};
}

// On 8-bit layers this is the stored ink itself, the inverse of the grey that ProgPixelGet
// returns.
uint8_t CMangaBrush::ProgPixelGetAlpha(int x, int y) const {
    if (m_depth == 32) return m_layer32->PixelGet(x, y).a;
    if (m_depth == 8) return m_layer8->PixelGet(x, y).v;
    if (m_depth == 1) return m_layer1->PixelGet(x, y).v ? 255 : 0;
    return 0;
}

void CMangaBrush::ProgPixelSet(int x, int y, int r, int g, int b, int alpha) {
    if (m_depth == 0) return;
    // Just the low 8 bits of each channel are kept, so values are expected in 0 to 255. The colour
    // itself is opaque; alpha travels separately as the paint strength.
    const TBpp32 color{uint8_t(b), uint8_t(g), uint8_t(r), 255};
    int a = uint8_t(alpha);
    // The sum is formed in 64 bits because a script position near the int limit plus the offset
    // could overflow.
    const int px = int(std::clamp<int64_t>(int64_t(x) + m_maskOffsetX, INT32_MIN, INT32_MAX));
    const int py = int(std::clamp<int64_t>(int64_t(y) + m_maskOffsetY, INT32_MIN, INT32_MAX));
    const int maskValue = m_mask ? m_mask->PixelGet(px, py).v : 255;
    if (m_depth == 1) {
        // One bit cannot hold partial selection, so a mask value of 127 blocks the pixel and 128
        // lets it through.
        if (maskValue < 128) return;
        m_layer1->PixelSet(x, y, TBpp1{uint8_t(!m_erase && ARGB2Y(color) < 128 ? 1 : 0)});
    } else {
        // The selection scales the strength: alpha 200 under a mask value of 128 gives 200 * 128 /
        // 255 = 100. A result of 0 returns before anything is drawn or recorded.
        a = a * maskValue / 255;
        if (a == 0) return;
        if (BrushScriptMode() == 1) {
            if (m_density->density8.PixelGet(px, py).v < a)
                m_density->density8.PixelSet(px, py, TBpp8{uint8_t(a)});
        } else if (m_depth == 32) {
            TBpp32 p = m_layer32->PixelGet(x, y);
            // Erasing empties the pixel completely at any nonzero strength.
            if (m_erase)
                p = TBpp32{};
            else if (m_protectAlpha)
                PixelSet(&p, &color, uint8_t(a));
            else
                PixelSetDA(&p, &color, uint8_t(a));
            m_layer32->PixelSet(x, y, p);
        } else {
            TBpp8 p = m_layer8->PixelGet(x, y);
            // Ink is inverted luminance, so black gives 255 and white gives 0.
            const TBpp8 ink{uint8_t(255 - ARGB2Y(color))};
            if (m_erase)
                p = TBpp8{0};
            else
                PixelSet(&p, &ink, uint8_t(a));
            m_layer8->PixelSet(x, y, p);
        }
    }
    AddScriptRect(NRECT(x, y, 1, 1));
}

} // namespace kiln

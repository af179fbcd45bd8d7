// The object panel's face for a raster layer: the 1-bit output rule, the histograms of 8- and
// 32-bit layers with an 8-bit layer's screen tone, and a thumbnail scaled from the smallest
// mipmap level that is at most twice the wanted size.
#include "core/engine/manga_layer.h"
#include "core/filters/dither.h"
#include "core/filters/halftone_data.h"
#include "core/filters/histogram_chart.h"
#include "core/geometry/draw_grad.h"
#include "core/image/blt_rect.h"
#include "core/image/draw_line.h"
#include "core/image/image_tile.h"
#include "core/image/opaque_colours.h"
#include "core/image/stretch.h"
#include "core/panelviews/manga_view_object.h"
#include "core/panelviews/panel_surface.h"
#include "core/text/message_catalogue.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

// Height of one panel section. HoverSections tests the pointer against 70 and 140 written out, so
// a change here must be made there too.
constexpr int kSection = 70;

// The corners given to DrawFrameEdges are the last pixels inside, hence the - 1; the max keeps the
// right edge off the left one on a very narrow surface.
void SectionFrame(CImage32& surface, int y) {
    DrawFrameEdges(&surface, 0, y, std::max(surface.width - 1, 1), y + kSection - 1, kBlack, 128);
}

void HoverFrame(CImage32& surface, int y) {
    const TBpp32 red = Bpp32(0xFFFF0000);
    const int c = surface.width - 3 < 1 ? 2 : surface.width - 2;
    DrawFrameEdges(&surface, 0, y, std::max(surface.width - 1, 1), y + kSection - 1, red, 96);
    DrawFrameEdges(&surface, 1, y + 1, c, y + kSection - 2, red, 96);
}

// Marks the middle of the value range, over the upper half of the section only.
void CentreLine(CImage32& surface, int y) {
    DrawLine(&surface, surface.width / 2, y, surface.width / 2, y + 35, Bpp32(0xFF0000FF), 32);
}

// The chart drawn at 256 x 70 and stretched over the section's inside at (1, y + 1).
template <class Draw> void HistogramStrip(CImage32& surface, int y, Draw draw) {
    CImage32 chart(256, kSection);
    draw(chart);
    const int w = surface.width - 2;
    // A surface under 3 pixels wide has no inside left between the frame lines.
    if (w < 1) return;
    CImage32 strip(w, kSection - 2);
    strip.BltStr(0, 0, strip.width, strip.height, &chart);
    surface.Blt(1, y + 1, &strip);
}

// The part of a thumbnail that lies on the surface, over a checker, at (0, y + 5).
template <class Thumb> void DrawLayerThumb(CImage32& surface, const Thumb& thumb, int shown, int y) {
    // The 5-pixel gap is also counted in ScaledThumb when it works out the rows that show; the two
    // must agree.
    const int top = y + 5;
    surface.FillChecker(0, top, thumb.Width(), shown, Bpp32(0xFFF8F8F8), Bpp32(0xFFE8E8E8), 8, 0, 0);
    CBltInfo<TBpp32> info;
    info.op = BltNormal;
    info.paintColor = kBlack;
    BltRect(&info, surface, 0, top, const_cast<Thumb&>(thumb), 0, 0, thumb.Width(), shown);
}

// Scales the level over a thumbnail of the surface's width whose rows below the surface are
// never written: a tiled image allocates only the tiles of the rows that show.
template <class Thumb, class Level, class Scale>
void ScaledThumb(CImage32& surface, const Level& level, int y, Scale scale) {
    const int w = surface.width;
    // The width test also guards the division below.
    if (level.Width() < 1 || level.Height() < 1 || w < 1) return;
    // Keeps the level's proportions: 500 x 700 on a surface 200 wide gives 280 rows. The product
    // is taken in 64 bits so that a tall level cannot overflow it.
    const int64_t height = int64_t(level.Height()) * w / level.Width();
    // Rows left under the start line: with a surface 300 high and y = 140, 155 of those 280 rows
    // are scaled and drawn. A start below the surface gives 0 and nothing is drawn.
    const int shown = int(std::clamp<int64_t>(surface.height - (y + 5), 0, height));
    if (shown < 1) return;
    Thumb thumb;
    // Sized to the full height, not to the shown rows, so that the scale stays that of the whole
    // picture. If the size is refused, the thumbnail is left out.
    if (!thumb.Resize(w, int(std::min<int64_t>(height, INT32_MAX)))) return;
    scale(thumb, level, shown);
    DrawLayerThumb(surface, thumb, shown, y);
}

} // namespace

std::wstring CMangaViewObject::OutputRuleLabel(const CDither& rule) {
    std::wstring label = S(MsgBinarization);
    // Only a halftone rule has a line count to show.
    if (rule.Type() == DitherHalftone) label += L" (" + std::to_wstring(rule.Lines()) + L"L)";
    return label;
}

std::wstring CMangaViewObject::HalftoneLabel(const CMangaLayer& layer) {
    static const wchar_t* const kinds[] = {L" / None", L" / Circle (", L" / XLine (", L" / YLine ("};
    // The clamp keeps an unexpected type value inside the four-entry table. Entries 1 to 3 open a
    // bracket that the line count and "L)" close; entry 0 has none.
    const int type = std::clamp(int(layer.prop.halftoneType), 0, 3);
    std::wstring label = std::wstring(L"Halftone") + kinds[type];
    if (type != 0) label += std::to_wstring(layer.prop.halftoneLine) + L"L)";
    return label;
}

// Lays a white-to-black ramp over the rectangle, then replaces each pixel by the layer's screen
// decision for its grey. Without a screen the smooth ramp stays as the preview.
void CMangaViewObject::DrawHalftonePreview(CImage32& image, int x, int y, int w, int h,
                                           const CMangaLayer& layer) {
    CGradParam param;
    // The end point's y is the height itself: a band at y = h is a horizontal ramp, one at the
    // top a diagonal.
    param.Set(x, y, x + w, h, GradLinear, GradClamp);
    const NRECT rect{x, y, w, h};
    DrawGrad(image, static_cast<const CImage8*>(nullptr), &rect, 0, 0, &param, kWhite, kBlack, GradForeToBack,
             nullptr);
    // The cast gives null both for a layer without halftone data and for data of another class;
    // either way the ramp is left as drawn.
    const auto* cells = dynamic_cast<const CHalftoneData*>(layer.halftone.get());
    if (layer.prop.halftoneType == HalftoneNone || h <= 0 || !cells) return;
    // The loop addresses pixels directly, so the rectangle is first cut to the image.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, image.width), y1 = std::min(y + h, image.height);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            // The screen is asked about darkness, not brightness: a grey of 200 becomes 55. It is
            // looked up at image coordinates, so moving the section also moves the pattern within
            // it. Each pixel is read once before it is overwritten, so no copy of the ramp is
            // needed.
            const int v = 255 - image.PixelGetY(px, py);
            image.PixelSet(px, py, cells->DitherPixel(px, py, v).v ? kBlack : kWhite);
        }
}

// Paints the sections for the layer's type from the top, then the thumbnail below them: one
// section for a 1-bit layer, two for 8 and 32 bits. Another type leaves the surface as it was.
// Hover frames come after the section they mark, or its picture would cover them.
void CMangaViewObject::UpdateViewBitmap(const CMangaLayer& layer, const CDither& rule) {
    CImage32& s = m_surface;
    switch (layer.type) {
    case Layer1bpp: {
        const int w = s.width - 2 < 1 ? 2 : s.width - 2;
        // Composed apart and copied over in one go; at kSection - 2 rows it ends 2 pixels short of
        // the section.
        CImage32 strip(w, kSection - 2);
        strip.Fill(kWhite);
        m_text.Draw(&strip, OutputRuleLabel(rule), 5, 5, 12, false, kBlack);
        const int rw = std::max(s.width - 10, 1);
        CImage32 ramp(rw, 40);
        ramp.Fill(kWhite);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < rw; ++x)
                if (rule.Exists(x, y, int(double(x) / rw * 255.0))) ramp.PixelSet(x, y, kBlack);
        DrawFrameEdges(&ramp, 0, 0, std::max(rw - 1, 1), 39, kBlack, 128);
        strip.Blt(4, 24, &ramp);
        s.Blt(0, 0, &strip);
        if (m_hover1 == 0) HoverFrame(s, 0);
        DrawLevelThumb(layer, kSection);
        break;
    }
    case Layer8bpp: {
        const TBpp32 grey = Bpp32(0xFFA0A0A0);
        HistogramStrip(s, 0, [&](CImage32& c) { DrawHistogram(layer.histogram[0], c, 1.0, grey, 0, 255); });
        CentreLine(s, 0);
        SectionFrame(s, 0);
        m_text.Draw(&s, L"Histogram", 3, 3, 11, false, kBlack);
        if (m_hover8 == 0) HoverFrame(s, 0);
        DrawHalftonePreview(s, 0, kSection, s.width, kSection, layer);
        // A nearly opaque white band keeps the label readable over the screen's dots.
        if (layer.prop.halftoneType != HalftoneNone) s.Fill(0, kSection, s.width, 16, kWhite, 220);
        m_text.Draw(&s, HalftoneLabel(layer), 3, kSection + 3, 11, false, kBlack);
        SectionFrame(s, kSection);
        if (m_hover8 == 1) HoverFrame(s, kSection);
        DrawLevelThumb(layer, 2 * kSection);
        break;
    }
    case Layer32bpp: {
        const TBpp32 grey = Bpp32(0xFFA0A0A0);
        const auto& h = layer.histogram;
        HistogramStrip(s, 0, [&](CImage32& c) { DrawHistogram(h[0], c, 1.0, grey, 0, 255); });
        // Entry 0 feeds the grey chart above; entries 1 to 3 share this one.
        HistogramStrip(s, kSection, [&](CImage32& c) { DrawHistogram(h[1], h[2], h[3], c, 1.0, 0, 255); });
        // Runs after both strips are in place, since a strip would wipe out its centre line.
        for (int y : {0, kSection}) {
            CentreLine(s, y);
            SectionFrame(s, y);
        }
        m_text.Draw(&s, L"Histogram", 3, 3, 11, false, kBlack);
        m_text.Draw(&s, L"Histogram (RGB)", 3, kSection + 3, 11, false, kWhite);
        if (m_hover32 == 0) HoverFrame(s, 0);
        if (m_hover32 == 1) HoverFrame(s, kSection);
        DrawLevelThumb(layer, 2 * kSection);
        break;
    }
    default:
        break;
    }
}

// The first level j from 0 to 6 at which the image divided by 2^(j+1) fits a box viewWidth wide
// and 1.5 times as high. For a view 200 wide the box is 200 x 300: a 3000 x 4000 image gives 1500,
// 750 and 375 for j = 0 to 2, then 187.5 x 250 at j = 3, which fits. -1 when even a 128th is too
// large.
int CMangaViewObject::ThumbLevel(int viewWidth, int width, int height) {
    const double t = std::trunc(1.5 * viewWidth);
    for (int j = 0; j <= 6; ++j) {
        const double scale = std::ldexp(1.0, j + 1);
        if (viewWidth >= width / scale && t >= height / scale) return j;
    }
    return -1;
}

void CMangaViewObject::DrawLevelThumb(const CMangaLayer& layer, int y) {
    // Must come first: the levels picked below are read straight from the layer.
    layer.BuildDeferredLevels();
    CImage32& s = m_surface;
    // Generic in the level so that one function serves the 8-bit image and the 8-bit levels of
    // both layer types.
    const auto average8 = [](CImageTile8& thumb, const auto& level, int shown) {
        Stretch8(&thumb, &level, 0, 0, thumb.Width(), shown, StretchAverage, nullptr);
    };
    switch (layer.type) {
    case Layer1bpp: {
        const int j = ThumbLevel(s.width, layer.img1.Width(), layer.img1.Height());
        if (j < 0) return;
        // The reduced levels of a 1-bit layer are 8-bit images, while its full image is 1-bit, so
        // level 0 and a missing or empty level take the other branch.
        const CImageTile8* level = j > 0 ? layer.mip1.m_level[j] : nullptr;
        if (level && level->Width() > 0) {
            ScaledThumb<CImageTile8>(s, *level, y, average8);
        } else {
            // Shrinking averages dots into greys; enlarging repeats pixels and keeps edges hard. A
            // view 200 wide over an image 1000 wide gives 0.2 and averages; over one 100 wide it
            // gives 2.0 and takes the nearest.
            const TStretchType type =
                double(s.width) / layer.img1.Width() <= 1.0 ? StretchAverage : StretchNearest;
            ScaledThumb<CImageTile8>(s, layer.img1, y,
                                     [type](CImageTile8& thumb, const CImageTile1& l, int shown) {
                                         Stretch1to8(&thumb, &l, 0, 0, thumb.Width(), shown, type, nullptr);
                                     });
        }
        break;
    }
    case Layer8bpp: {
        const int j = ThumbLevel(s.width, layer.img8.Width(), layer.img8.Height());
        // Level 0 is the layer's own image. With no fitting level (-1) or a null entry, no
        // thumbnail is drawn.
        const CImageTile8* level = j == 0 ? &layer.img8 : j > 0 ? layer.mip8.m_level[j] : nullptr;
        if (level) ScaledThumb<CImageTile8>(s, *level, y, average8);
        break;
    }
    case Layer32bpp: {
        const int j = ThumbLevel(s.width, layer.img32.Width(), layer.img32.Height());
        const CImageTile32* level = j == 0 ? &layer.img32 : j > 0 ? layer.mip32.m_level[j] : nullptr;
        if (level)
            ScaledThumb<CImageTile32>(
                s, *level, y, [](CImageTile32& thumb, const CImageTile32& l, int shown) {
                    Stretch32(&thumb, &l, 0, 0, thumb.Width(), shown, StretchAverage, nullptr);
                });
        break;
    }
    default:
        break;
    }
}

} // namespace kiln

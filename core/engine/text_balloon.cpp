#include "core/engine/text_balloon.h"

#include "core/base/rect_fit.h"
#include "core/engine/text_render.h"
#include "core/geometry/blt_rot.h"
#include "core/geometry/mask_grow.h"
#include "core/image/blt_rect.h"
#include "core/image/rotate.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

// The most pixels a rendered text may have: four A4 pages at 600 dpi. Only a damaged or
// hostile document asks for more.
constexpr int64_t kMaxTextPixels = int64_t{1} << 27;
// The widest edge drawn around text.
constexpr int kMaxEdgePixel = 1024;

// A length in whole pixels; false for what no text can have (not a number, or beyond the
// largest character).
bool WholePixels(double v, int& out) {
    if (!std::isfinite(v) || v <= -kMaxCellHeight - 1.0 || v >= kMaxCellHeight + 1.0) return false;
    out = int(v);
    return true;
}

bool SurfaceFits(int64_t w, int64_t h) {
    return w >= 0 && h >= 0 && w <= kMaxTextPixels && h <= kMaxTextPixels && w * h <= kMaxTextPixels;
}

// Where the lines go on the drawing surface, all measured before anything is drawn.
struct TTextLayout {
    int charSize = 0, margin = 0, lineMargin = 0, edge = 0;
    // The text's box (italic allowance included) and the surface, edge included.
    int64_t width = 0, height = 0;
    int surfaceWidth = 1, surfaceHeight = 1;
    std::vector<int> lineWidths, lineHeights;
};

bool Measure(const CTextBalloon& text, int dpi, int edge, bool antiAlias, CTextRender& render,
             TTextLayout& out) {
    if (!WholePixels(text.SizeToPixel(text.cs, dpi), out.charSize) || out.charSize < 1 ||
        !WholePixels(text.SizeToPixel(text.cm, dpi), out.margin) ||
        !WholePixels(text.SizeToPixel(text.lm, dpi), out.lineMargin) || edge < 0 || edge > kMaxEdgePixel)
        return false;
    out.edge = edge;
    render.SetFont(text.font, text.charSet);
    render.SetBold(text.bold);
    render.SetItalic(text.italic);
    render.SetStrikeOut(text.strike);
    render.SetUnderline(text.under);
    render.SetCharSize(out.charSize);
    render.SetCharMargin(out.margin);
    render.SetAA(antiAlias);
    render.SetVertical(text.column);

    // The union of the line boxes, each moved down by the lines above and made lineMargin
    // taller, in 64 bits: documents may hold any number of lines and margins.
    bool any = false;
    int64_t left = 0, top = 0, right = 0, bottom = 0, y = 0;
    for (const std::wstring& line : text.textLines) {
        NRECT box;
        render.MeasureString(line.c_str(), 0, 0, &box);
        out.lineWidths.push_back(box.width);
        out.lineHeights.push_back(box.height);
        const int64_t l = box.x, t = y + box.y, r = l + box.width, b = t + box.height + out.lineMargin;
        left = any ? std::min(left, l) : l;
        top = any ? std::min(top, t) : t;
        right = any ? std::max(right, r) : r;
        bottom = any ? std::max(bottom, b) : b;
        any = true;
        y += box.height + out.lineMargin;
    }
    out.width = right - left;
    out.height = bottom - top;
    if (text.italic) out.width += out.charSize / 2;
    // With lines overlapping, the last one still needs its full height.
    if (out.lineMargin < 0) out.height += int64_t(text.textLines.size()) * -out.lineMargin;
    const int64_t sw = std::max<int64_t>(out.width + 2 * edge, 1),
                  sh = std::max<int64_t>(out.height + 2 * edge, 1);
    if (!SurfaceFits(sw, sh)) return false;
    out.surfaceWidth = int(sw);
    out.surfaceHeight = int(sh);
    return true;
}

// Draws every line at its place on the surface (a coverage mask or bits).
template <class Surface>
void DrawLines(const CTextBalloon& text, const TTextLayout& layout, CTextRender& render, Surface& surface) {
    int64_t y = layout.edge;
    for (size_t i = 0; i < text.textLines.size(); ++i) {
        const int64_t w = layout.lineWidths[i];
        const int64_t offset = text.align == 2   ? layout.width - w
                               : text.align == 1 ? layout.width / 2 - w / 2
                                                 : 0;
        render.DrawString(&surface, text.textLines[i].c_str(), int(layout.edge + offset), int(y), nullptr,
                          true);
        y += layout.lineHeights[i] + layout.lineMargin;
        if (y > kMaxTextPixels || y < -kMaxTextPixels) break;
    }
}

} // namespace

std::wstring CTextBalloon::JoinedText(const std::wstring& separator) const {
    std::wstring joined;
    for (size_t i = 0; i < textLines.size(); ++i) {
        if (i) joined += separator;
        joined += textLines[i];
    }
    return joined;
}

double CTextBalloon::SizeToPixel(double value, int dpi) const {
    return unit == 1 ? value : std::min(value / 72.0 * dpi, 512.0);
}

bool CTextBalloon::UpdateImage(CImage32* dst, int dpi) const {
    CTextRender render;
    TTextLayout layout;
    if (!Measure(*this, dpi, edgePixel, antiAlias, render, layout)) return false;
    // The turned size is known before anything is drawn.
    const int finalWidth = column ? layout.surfaceHeight : layout.surfaceWidth;
    const int finalHeight = column ? layout.surfaceWidth : layout.surfaceHeight;
    int64_t turnedWidth = finalWidth, turnedHeight = finalHeight;
    if (rotRad != 0) {
        if (!std::isfinite(rotRad)) return false;
        double w, h;
        MinRotRect(NRECT(0, 0, finalWidth, finalHeight), rotRad, &w, &h);
        // Rounded up, but not by the rounding noise of a right angle's sine and cosine.
        turnedWidth = int64_t(std::ceil(w - 1e-6));
        turnedHeight = int64_t(std::ceil(h - 1e-6));
        if (!SurfaceFits(turnedWidth, turnedHeight)) return false;
    }

    CImage8 coverage(layout.surfaceWidth, layout.surfaceHeight);
    if (coverage.width != layout.surfaceWidth || coverage.height != layout.surfaceHeight) return false;
    coverage.Fill(Bpp8(0));
    DrawLines(*this, layout, render, coverage);

    if (!dst->Resize(layout.surfaceWidth, layout.surfaceHeight)) return false;
    if (antiAlias && layout.edge == 0) {
        // The coverage alone is the alpha; the text colour's own alpha is not used.
        for (int y = 0; y < coverage.height; ++y) {
            const TBpp8* in = coverage.PixelAddressNC(0, y);
            TBpp32* out = dst->PixelAddressNC(0, y);
            for (int x = 0; x < coverage.width; ++x)
                out[x] = TBpp32{textColor.b, textColor.g, textColor.r, in[x].v};
        }
    } else {
        CImage8 outline(coverage);
        if (outline.width != coverage.width || outline.height != coverage.height) return false;
        if (layout.edge > 0) ExtendRound(&outline, layout.edge);
        dst->Fill(TBpp32{});
        CBltInfo<TBpp32> info;
        info.op = BltNormalDA;
        info.paintColor = edgeColor;
        BltRect(&info, *dst, 0, 0, outline, 0, 0, outline.width, outline.height);
        info.paintColor = textColor;
        BltRect(&info, *dst, 0, 0, coverage, 0, 0, coverage.width, coverage.height);
    }

    if (column) {
        CImage32 work;
        if (!RotRight(dst, &work, nullptr)) return false;
    }
    if (rotRad != 0) {
        CImage32 unturned(*dst);
        if (!dst->Resize(int(turnedWidth), int(turnedHeight))) return false;
        dst->Fill(TBpp32{});
        BltRot(dst, &unturned, -rotRad, 1.0, antiAlias, nullptr, 0, 0, dst->width, dst->height,
               unturned.width / 2, unturned.height / 2);
    }
    return dst->width == (rotRad != 0 ? turnedWidth : finalWidth) &&
           dst->height == (rotRad != 0 ? turnedHeight : finalHeight);
}

bool CTextBalloon::UpdateImage(CImage1* dst, int dpi) const {
    CTextRender render;
    TTextLayout layout;
    if (!Measure(*this, dpi, 0, false, render, layout)) return false;
    if (!dst->Resize(layout.surfaceWidth, layout.surfaceHeight)) return false;
    dst->Fill(Bpp1(0));
    DrawLines(*this, layout, render, *dst);
    if (column) {
        CImage1 work;
        if (!RotRight(dst, &work, nullptr)) return false;
    }
    return dst->width == (column ? layout.surfaceHeight : layout.surfaceWidth);
}

} // namespace kiln

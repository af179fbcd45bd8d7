/*
 * Draws a comic manuscript template into an image, and a small pictogram of one or two nested page
 * outlines. DrawComicGuide first turns the template's centimetre lengths into scaled image pixels,
 * gathered in TGuideSizes, then places one page on the page centre or two pages either side of it.
 * ScreenFrames draws the translucent blue boxes around a given page centre; the black marks start
 * at the bleed box and point outwards. Positions stay fractional until the drawing helpers
 * truncate them.
 */
#include "core/engine/comic_guide_draw.h"

#include "core/base/numeric.h"
#include "core/base/units.h"
#include "core/image/draw_line.h"
#include "core/image/draw_line_thick.h"

#include <algorithm>

namespace kiln {
namespace {

const TBpp32 kGuideBlue = Bpp32(0xFF0040FF);
const TBpp32 kBlack = Bpp32(0xFF000000);

void Line(CImage32* img, int x1, int y1, int x2, int y2, TBpp32 color, uint8_t opacity) {
    DrawLine(img, double(x1), double(y1), double(x2), double(y2), color, opacity);
}

// Top and bottom edges full width, the sides between them.
void OutlineRect(CImage32* img, int left, int top, int right, int bottom, TBpp32 color, uint8_t opacity) {
    Line(img, left, top, right, top, color, opacity);
    Line(img, left, bottom, right, bottom, color, opacity);
    // Starting and ending one pixel inside keeps the sides of an ordinary box off its corner
    // pixels, which at partial opacity would otherwise be blended twice and look darker.
    Line(img, left, top + 1, left, bottom - 1, color, opacity);
    Line(img, right, top + 1, right, bottom - 1, color, opacity);
}

// A two-pixel outline of w x h centred at (x0, y0).
void DoubleRect(CImage32* img, double x0, double y0, double w, double h) {
    const int left = TruncToInt(x0 - w * 0.5), top = TruncToInt(y0 - h * 0.5);
    const int W = TruncToInt(w), H = TruncToInt(h);
    // With x0 = 200 and w = 100 the inner outline runs from 150 to 249 and the outer one from 149
    // to 250. The max keeps right and bottom one pixel past left and top when a size truncates to
    // 0 or 1.
    const int right = left + std::max(W - 1, 1), bottom = top + std::max(H - 1, 1);
    OutlineRect(img, left, top, right, bottom, kGuideBlue, 96);
    OutlineRect(img, left - 1, top - 1, left + W, top + H, kGuideBlue, 96);
}

struct TGuideSizes {
    double innerW, innerH; // the base frame
    double F, G;           // the finished size
    double b, m, g;        // bleed, mark length, half the gap of a spread
    double cross;          // half the centre cross
    double cx, cy;         // the page centre
};

void ScreenFrames(CImage32* img, const TGuideSizes& s, double x0) {
    const double y0 = s.cy;
    DoubleRect(img, x0, y0, s.innerW, s.innerH);
    DoubleRect(img, x0, y0, s.F, s.G);
    DoubleRect(img, x0, y0, s.F + 2 * s.b, s.G + 2 * s.b);
    const int x = TruncToInt(x0), y = TruncToInt(y0);
    const int left = TruncToInt(x0 - s.cross), right = TruncToInt(x0 + s.cross);
    const int top = TruncToInt(y0 - s.cross), bottom = TruncToInt(y0 + s.cross);
    // Drawing at offsets 0 and -1 makes the cross two pixels thick, like the frames around it.
    for (int k : {0, -1}) {
        Line(img, left, y + k, right, y + k, kGuideBlue, 96);
        Line(img, x + k, top, x + k, bottom, kGuideBlue, 96);
    }
}

void VerticalMark(CImage32* img, double x, double y1, double y2) {
    DrawLineY3(img, TruncToInt(x), TruncToInt(y1), TruncToInt(x), TruncToInt(y2), kBlack, 255);
}

void HorizontalMark(CImage32* img, double y, double x1, double x2) {
    DrawLineX3(img, TruncToInt(x1), TruncToInt(y), TruncToInt(x2), TruncToInt(y), kBlack, 255);
}

// Corner marks at the four corners of the bleed box L..R x T..B: at the bleed edge and at the
// finished edge, pointing away from the page.
void CornerMarks(CImage32* img, double L, double R, double T, double B, double b, double m) {
    // The sign of the second value tells the side, so one body serves all four corners. With L =
    // 100, b = 10 and m = 50, the left corners get vertical marks at x = 100 and 110, and
    // horizontal marks running from 100 out to 50.
    for (const auto& [x, inward] : {std::pair{L, b}, std::pair{R, -b}}) {
        for (const auto& [y, down] : {std::pair{T, b}, std::pair{B, -b}}) {
            const double outY = down > 0 ? y - m : y + m, outX = inward > 0 ? x - m : x + m;
            VerticalMark(img, x, y, outY);
            VerticalMark(img, x + inward, y, outY);
            HorizontalMark(img, y, x, outX);
            HorizontalMark(img, y + down, x, outX);
        }
    }
}

} // namespace

void DrawComicGuide(CImage32* img, const CRenderVectorInfo* info, const TComicTemplate& guide, int pageWidth,
                    int pageHeight, int dpi) {
    const double sx = info->m_scaleX, sy = info->m_scaleY;
    auto px = [dpi](double cm) { return Cm2Pixel(cm, dpi); };
    TGuideSizes s;
    s.innerW = px(guide.m_innerWidth) * sx;
    s.innerH = px(guide.m_innerHeight) * sy;
    s.F = px(guide.m_outerWidth) * sx;
    s.G = px(guide.m_outerHeight) * sy;
    s.b = px(guide.m_cutSize) * sx;
    s.m = px(2.0) * sx;
    s.g = guide.m_open ? px(guide.m_openOffset) * sx : 0.0;
    s.cross = px(1.0) * sx;
    // The guide is centred on the scaled page whatever its own size, so a template larger than the
    // page overhangs it equally on both sides.
    s.cx = pageWidth * sx * 0.5 + info->m_offsetX;
    s.cy = pageHeight * sy * 0.5 + info->m_offsetY;
    const double T = s.cy - s.G * 0.5 - s.b, B = s.cy + s.G * 0.5 + s.b;
    if (!guide.m_open) {
        if (!info->m_simple) ScreenFrames(img, s, s.cx);
        const double L = s.cx - s.F * 0.5 - s.b, R = s.cx + s.F * 0.5 + s.b;
        CornerMarks(img, L, R, T, B, s.b, s.m);
        VerticalMark(img, s.cx, T - s.m, T);
        VerticalMark(img, s.cx, B + s.m, B);
        HorizontalMark(img, s.cy, L - s.m, L);
        HorizontalMark(img, s.cy, R + s.m, R);
        return;
    }
    // Each page centre lies half a page plus g from the middle. With cx = 500, F = 200 and g = 10
    // the centres are 390 and 610, and the pages span 290 to 490 and 510 to 710, a gap of 20.
    const double leftPage = s.cx - s.F * 0.5 - s.g, rightPage = s.cx + s.F * 0.5 + s.g;
    if (!info->m_simple) {
        ScreenFrames(img, s, leftPage);
        ScreenFrames(img, s, rightPage);
    }
    const double L = s.cx - s.F - s.g - s.b, R = s.cx + s.F + s.g + s.b;
    CornerMarks(img, L, R, T, B, s.b, s.m);
    HorizontalMark(img, s.cy, L - s.m, L);
    HorizontalMark(img, s.cy, R + s.m, R);
    // No marks at the gutter: the spread is cut at its outer edges only.
    for (double x : {leftPage, rightPage}) {
        VerticalMark(img, x, T - s.m, T);
        VerticalMark(img, x, B + s.m, B);
    }
}

void DrawComicPictogram(CImage32* img, bool spread) {
    img->Fill(Bpp32(0xFFFFFFFF));
    const TBpp32 ink = kBlack;
    const int w = img->width, h = img->height;
    if (!spread) {
        // A 32-pixel image gets edges at 4 and 27, and inside them 8 and 23. The fallbacks for
        // tiny images keep the far edge one pixel beyond the near one.
        OutlineRect(img, 4, 4, w >= 10 ? w - 5 : 5, h >= 10 ? h - 5 : 5, ink, 64);
        OutlineRect(img, 8, 8, w >= 18 ? w - 9 : 9, h >= 18 ? h - 9 : 9, ink, 64);
        return;
    }
    const int half = w / 2;
    for (int d : {0, half}) {
        // For w = 64 half is 32: the left page spans 3 to 28 with 6 to 25 inside it, and the right
        // page is the same shifted by 32.
        OutlineRect(img, 3 + d, 3, std::max(half - 7, 1) + 3 + d, h > 7 ? h - 4 : 4, ink, 64);
        OutlineRect(img, 6 + d, 6, std::max(half - 13, 1) + 6 + d, h > 13 ? h - 7 : 7, ink, 64);
    }
    Line(img, half, 0, half, h, ink, 64);
}

} // namespace kiln

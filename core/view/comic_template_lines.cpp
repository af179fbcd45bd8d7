/*
 * Turns a page guide in centimetres into line segments in window pixels: bleed, outer and inner
 * frames, centre crosses and crop marks, for a single page or a two-page spread.
 * ComicTemplateLines collects the frames first and then the crop marks in one vector. Both steps
 * get the page centres of a spread from SpreadCentres, so frames and marks line up. The view
 * supplies the centre, zoom and dpi for the conversions.
 */
#include "core/view/comic_template_lines.h"

#include "core/base/units.h"

#include <algorithm>

namespace kiln {

namespace {

constexpr TBpp32 kTemplate = Bpp32(kComicTemplateColour);
constexpr TBpp32 kMarkColour = Bpp32(0xFF000000);

// Centimetres of the page as window pixels.
double Screen(const TTemplateView& view, double cm) {
    return Cm2Pixel(cm, view.dpi) * view.zoom;
}

void AddFrameLine(std::vector<TTemplateLine>& out, double x1, double y1, double x2, double y2) {
    out.push_back({x1, y1, x2, y2, kTemplate, kComicTemplateAlpha, false});
}

void Mark(std::vector<TTemplateLine>& out, double x1, double y1, double x2, double y2) {
    out.push_back({x1, y1, x2, y2, kMarkColour, 255, true});
}

// The page's crop-mark measures on screen: mark length, bleed, and half the bleed frame.
struct TMarkSizes {
    double m, bleed, halfW, halfH;
};

TMarkSizes MarkSizes(const TTemplateView& view, const CMangaComicGuide& guide) {
    const double b = guide.nuritashi;
    // A mark is 2 cm of page long, but at most a tenth of the mean of page width and height. At
    // zoom 1 a page of 1000 by 1400 pixels limits it to 120 pixels.
    const double m = std::min((view.pageWidth + view.pageHeight) * view.zoom * 0.5 / 10, Screen(view, 2.0));
    return {m, Screen(view, b), Screen(view, guide.outerWidth + 2 * b) * 0.5,
            Screen(view, guide.outerHeight + 2 * b) * 0.5};
}

// A corner of the bleed frame whose outward directions are (sx, sy): two marks along each
// edge, one on the bleed frame and one on the trim line.
void CornerMark(std::vector<TTemplateLine>& out, const TMarkSizes& s, double x, double y, int sx, int sy) {
    Mark(out, x, y, x, y + sy * s.m);
    // Subtracting sx * bleed steps inwards to the trim line, while adding sy * m runs outwards. At
    // the top left corner, where both signs are -1, this mark stands bleed pixels to the right of
    // the corner and goes up from the bleed edge, so it stays outside the frame.
    Mark(out, x - sx * s.bleed, y, x - sx * s.bleed, y + sy * s.m);
    Mark(out, x, y, x + sx * s.m, y);
    Mark(out, x, y - sy * s.bleed, x + sx * s.m, y - sy * s.bleed);
}

void TopBottomMarks(std::vector<TTemplateLine>& out, const TMarkSizes& s, double x, double cy) {
    // Both marks start on the bleed edge and lead away from the page, whatever x is.
    Mark(out, x, cy - s.halfH, x, cy - s.halfH - s.m);
    Mark(out, x, cy + s.halfH, x, cy + s.halfH + s.m);
}

void SideMark(std::vector<TTemplateLine>& out, const TMarkSizes& s, double x, double cy, int sx) {
    Mark(out, x, cy, x + sx * s.m, cy);
}

// Centres of the left and right page of a spread.
void SpreadCentres(const TTemplateView& view, const CMangaComicGuide& guide, double* left, double* right) {
    *left = view.cx - Screen(view, (guide.outerWidth + guide.spineWidth) * 0.5);
    *right = *left + Screen(view, guide.outerWidth + guide.spineWidth);
}

void PageFrames(std::vector<TTemplateLine>& out, const TTemplateView& view, const CMangaComicGuide& guide,
                double x) {
    AppendCenterBox(out, view, x, view.cy, guide.outerWidth, guide.outerHeight);
    // An inner size of zero or less means no inner frame; drawing it would give a collapsed or
    // inverted box.
    if (guide.innerWidth > 0 && guide.innerHeight > 0)
        AppendCenterBox(out, view, x, view.cy, guide.innerWidth, guide.innerHeight);
    AppendCentreCross(out, view, x, view.cy);
}

} // namespace

void AppendCenterBox(std::vector<TTemplateLine>& out, const TTemplateView& view, double x, double y,
                     double wCm, double hCm) {
    const double hw = Cm2Pixel(wCm, view.dpi) * view.zoom * 0.5;
    const double hh = Cm2Pixel(hCm, view.dpi) * view.zoom * 0.5;
    AddFrameLine(out, x - hw, y - hh, x + hw, y - hh);
    AddFrameLine(out, x - hw, y + hh, x + hw, y + hh);
    AddFrameLine(out, x - hw, y - hh, x - hw, y + hh);
    AddFrameLine(out, x + hw, y - hh, x + hw, y + hh);
}

void AppendCentreCross(std::vector<TTemplateLine>& out, const TTemplateView& view, double x, double y) {
    // This is the reach to either side of the centre, so the whole cross spans 1 cm of page,
    // scaled by the zoom.
    const double h = Cm2Pixel(0.5 * view.zoom, view.dpi);
    AddFrameLine(out, x, y - h, x, y + h);
    AddFrameLine(out, x - h, y, x + h, y);
}

void AppendCropMarks(std::vector<TTemplateLine>& out, const TTemplateView& view,
                     const CMangaComicGuide& guide) {
    const TMarkSizes s = MarkSizes(view, guide);
    const double cx = view.cx, cy = view.cy;
    if (!guide.spread) {
        // The two signs repeat the corner's offsets from the centre. With a wrong sign the marks
        // would run across the page instead of away from it.
        CornerMark(out, s, cx - s.halfW, cy - s.halfH, -1, -1);
        CornerMark(out, s, cx + s.halfW, cy - s.halfH, 1, -1);
        CornerMark(out, s, cx + s.halfW, cy + s.halfH, 1, 1);
        CornerMark(out, s, cx - s.halfW, cy + s.halfH, -1, 1);
        TopBottomMarks(out, s, cx, cy);
        SideMark(out, s, cx - s.halfW, cy, -1);
        SideMark(out, s, cx + s.halfW, cy, 1);
        return;
    }
    TopBottomMarks(out, s, cx, cy);
    // With no spine both of its edges fall on the centre, where a pair of marks already stands. A
    // spine of 2 cm gets further pairs 1 cm to either side.
    if (guide.spineWidth > 0) {
        const double half = Screen(view, guide.spineWidth * 0.5);
        TopBottomMarks(out, s, cx + half, cy);
        TopBottomMarks(out, s, cx - half, cy);
    }
    double left = 0.0, right = 0.0;
    // With an outer width of 18 and a spine of 1, the centres lie 9.5 cm left and right of the
    // view's centre, which leaves exactly the spine between the two trim edges.
    SpreadCentres(view, guide, &left, &right);
    // The spine-side corners of either page get no marks.
    CornerMark(out, s, left - s.halfW, cy - s.halfH, -1, -1);
    CornerMark(out, s, left - s.halfW, cy + s.halfH, -1, 1);
    TopBottomMarks(out, s, left, cy);
    // Only the outer edge gets a side mark, since the inner one faces the other page.
    SideMark(out, s, left - s.halfW, cy, -1);
    CornerMark(out, s, right + s.halfW, cy - s.halfH, 1, -1);
    CornerMark(out, s, right + s.halfW, cy + s.halfH, 1, 1);
    TopBottomMarks(out, s, right, cy);
    SideMark(out, s, right + s.halfW, cy, 1);
}

std::vector<TTemplateLine> ComicTemplateLines(const TTemplateView& view, const CMangaComicGuide& guide) {
    std::vector<TTemplateLine> out;
    const double b = guide.nuritashi, fw = guide.outerWidth, fh = guide.outerHeight;
    if (!guide.spread) {
        // The bleed is added on both sides, hence twice: a trim size of 18 by 26 with a bleed of
        // 0.3 gives 18.6 by 26.6.
        AppendCenterBox(out, view, view.cx, view.cy, fw + 2 * b, fh + 2 * b);
        PageFrames(out, view, guide, view.cx);
    } else {
        const double sp = guide.spineWidth;
        if (sp > 0) {
            // The spine box has the trim height, without bleed.
            AppendCenterBox(out, view, view.cx, view.cy, sp, fh);
            if (sp > view.zoom) AppendCentreCross(out, view, view.cx, view.cy);
        }
        double left = 0.0, right = 0.0;
        SpreadCentres(view, guide, &left, &right);
        // Each page's bleed lies on its outer side only.
        const double e = Screen(view, b) * 0.5;
        // The box is wider by one bleed and moved outwards by half of it, which keeps its inner
        // edge on the trim line. With a width of 18 and a bleed of 0.3, half the box is 9.15, and
        // the shift of 0.15 brings the inner edge back to 9 from the page centre.
        AppendCenterBox(out, view, left - e, view.cy, fw + b, fh + 2 * b);
        PageFrames(out, view, guide, left);
        AppendCenterBox(out, view, right + e, view.cy, fw + b, fh + 2 * b);
        PageFrames(out, view, guide, right);
    }
    AppendCropMarks(out, view, guide);
    return out;
}

} // namespace kiln

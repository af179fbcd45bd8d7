/*
 * Places, renders and lays page numbers over a document. SetNombre clears the old overlays, then
 * has GetNombreImage render each number; that calls NombrePosition, which needs the rendered size
 * to align the image with the comic guide's frame. Positions stay relative to the centre of a
 * single page until SetNombre adds the centre of the page or of the spread half. Nothing here
 * reads project.nombre, so a caller that honours that switch tests it first.
 */
#include "core/project/nombre_overlays.h"

#include "core/base/numeric.h"
#include "core/base/units.h"
#include "core/engine/font_list.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_overlay.h"
#include "core/engine/text_balloon.h"
#include "core/project/manga_project_view.h"

namespace kiln {

namespace {

constexpr int kCentre = 0;
constexpr int kOutside = 1;
constexpr int kInside = 2;
constexpr int kHidden = 3;

// Millimetres as pixels.
double MmToPixel(int mm, int dpi) {
    return Cm2Pixel(mm * 0.1, dpi);
}

} // namespace

bool NombrePosition(const CMangaProjectView& project, const CMangaPage& page, int index, int dpi, int w,
                    int h, int* x, int* y) {
    *x = *y = 0;
    if (!page.hasComicGuide || page.nombreDisabled) return false;
    const double outerW = Cm2Pixel(page.comicGuide.m_outerWidth, dpi);
    const double outerH = Cm2Pixel(page.comicGuide.m_outerHeight, dpi);
    const bool left = project.Side(index) == 1;
    const CMangaNombreInfo& style = project.style;
    // The page's offsets are added to the project's, not used in their place.
    const double ox = MmToPixel(style.nombreAdjustX, dpi) + MmToPixel(page.nombreAdjustX, dpi);
    const double oy = MmToPixel(style.nombreAdjustY, dpi) + MmToPixel(page.nombreAdjustY, dpi);
    // The X offset goes towards the binding, which is right of a left page.
    const double dx = left ? ox : -ox;
    // Y grows downwards, so a positive offset raises the number.
    const double dy = -oy;
    // kProjectNombrePos makes the page follow the project's position; another value overrides it.
    const int pos = page.nombrePos == CMangaPage::kProjectNombrePos ? style.nombrePos : page.nombrePos;
    // The image's top edge when its lower edge rests on the bottom of the frame, which is centred
    // on the page.
    const double bottom = outerH * 0.5 - h;
    double px = 0.0;
    double py = 0.0;
    switch (pos) {
    case kCentre:
        px = -(w / 2);
        py = bottom;
        break;
    case kOutside:
        // With a frame 1000 pixels wide and a number 40 wide, a left page gets -500 and a right
        // page 500 - 40 = 460; the inside case mirrors this.
        px = left ? -(outerW * 0.5) : outerW * 0.5 - w;
        py = bottom;
        break;
    case kInside:
    case kHidden:
        px = left ? outerW * 0.5 - w : -(outerW * 0.5);
        // A hidden number sits at the binding near the middle of the page, offsets ignored.
        py = pos == kHidden ? -(w / 2) : bottom;
        break;
    default:
        break;
    }
    if (pos != kHidden) {
        px += dx;
        py += dy;
    }
    *x = TruncToInt(px);
    *y = TruncToInt(py);
    return true;
}

std::wstring NombreFace(const CMangaProjectView& project, const CFontList& fonts) {
    const std::wstring& face = project.style.nombreFont;
    return fonts.FontExists(face) ? face : fonts.FontName(0);
}

bool GetNombreImage(const CMangaProjectView& project, const CMangaPage& page, const CFontList& fonts, int dpi,
                    int index, CImage32* out, int* x, int* y) {
    *x = *y = 0;
    // NombrePosition tests the same again, but stopping here saves rendering text that would not
    // be placed.
    if (!page.hasComicGuide || page.nombreDisabled) return false;
    const CMangaNombreInfo& style = project.style;
    CTextBalloon text;
    const std::wstring face = NombreFace(project, fonts);
    text.SetFont(face, fonts.Charset(face));
    text.unit = 0;
    text.cs = style.nombreSize;
    text.antiAlias = false;
    // The printed number is the zero-based index counted from begin: index 2 in a project starting
    // at 5 prints 7.
    text.AddLine(std::to_wstring(project.begin + index));
    if (style.nombreEdgeEnabled && style.nombreEdgePixel > 0) {
        text.edgePixel = style.nombreEdgePixel;
        text.edgeColor = Bpp32(0xffffffffu);
    }
    if (!text.UpdateImage(out, dpi)) return false;
    return NombrePosition(project, page, index, dpi, out->width, out->height, x, y);
}

void SetNombre(const CMangaProjectView& project, const CMangaPage& page, const CFontList& fonts, int index,
               CMangaEngine& document) {
    CMangaEngineOverlay& overlays = *document.overlayPart;
    // Cleared before the guide test, so a page that lost its guide also loses its old numbers.
    overlays.ClearOverlay();
    if (!page.hasComicGuide) return;
    const int dpi = document.Dpi();
    const int halfW = document.width / 2;
    const int halfH = document.height / 2;
    // Here number is a page index, not the printed number. Both numbers of a spread use the
    // settings of page; only the side and the digits come from the index.
    const auto place = [&](int number, int centreX) {
        CImage32 image;
        int x = 0;
        int y = 0;
        if (!GetNombreImage(project, page, fonts, dpi, number, &image, &x, &y)) return;
        if (COverlayImage* overlay = overlays.AddOverlay(&image)) overlay->SetOfs(x + centreX, y + halfH);
    };
    if (page.spread) {
        const int partner = project.NeighborIndex(index);
        // A spread whose partner is gone holds no opening to number.
        if (partner == -1) return;
        // Distance from the middle of the spread to the centre of either page: with an offset of
        // 50 pixels and a frame 1000 wide, 50 + 500 = 550.
        const int l = TruncToInt(Cm2Pixel(page.comicGuide.m_openOffset, dpi)) +
                      TruncToInt(Cm2Pixel(page.comicGuide.m_outerWidth, dpi) * 0.5);
        const bool left = project.Side(index) == 1;
        place(index, left ? halfW - l : halfW + l);
        place(partner, left ? halfW + l : halfW - l);
        return;
    }
    place(index, halfW);
}

void ClearNombre(CMangaEngine& document) {
    document.overlayPart->ClearOverlay();
}

} // namespace kiln

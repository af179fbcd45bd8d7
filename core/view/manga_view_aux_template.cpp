// The comic page template over the canvas: its lines are laid out around the page centre's
// window position as if the view were not turned, then each is turned about that centre with
// the view (by the rotation on a mirrored view, else by its negative) and drawn.
#include "core/engine/manga_engine.h"
#include "core/image/draw_line.h"
#include "core/view/manga_view.h"

#include <cmath>
#include <cstdlib>

namespace kiln {

// Template lines are computed unturned and share one exit. TemplateView gathers the page centre in
// window pixels, zoom, dpi and page size; the crop mark, centre box and comic template builders
// turn these into lines, and DrawRotLine rotates, culls and draws each one. GetCenter supplies
// both the layout origin and the pivot, so the two must stay the same point or the template would
// drift from the page as the view turns.
void CMangaViewAux::GetCenter(double* x, double* y) const {
    m_view->ImageToClient(m_view->PageWidth() * 0.5, m_view->PageHeight() * 0.5, x, y);
}

TTemplateView CMangaViewAux::TemplateView() const {
    TTemplateView view;
    GetCenter(&view.cx, &view.cy);
    view.zoom = m_view->Info().Zoom();
    view.dpi = m_view->Page() ? m_view->Page()->Dpi() : CMangaCore::kDefaultDpi;
    view.pageWidth = m_view->PageWidth();
    view.pageHeight = m_view->PageHeight();
    return view;
}

void CMangaViewAux::DrawRotLine(CImage32* image, double x1, double y1, double x2, double y2, TBpp32 colour,
                                int opacity, bool thick) const {
    double theta = m_view->Info().Rot();
    if (!m_view->Info().UseMirror()) theta = -theta;
    double cx = 0, cy = 0;
    GetCenter(&cx, &cy);
    const double c = std::cos(theta), s = std::sin(theta);
    // Ends are snapped to whole pixels: ceil minus 1 takes 10.3 to 10 but a whole 10 to 9.
    const auto turn = [&](double x, double y, double* ox, double* oy) {
        *ox = std::ceil((x - cx) * c - (y - cy) * s + cx) - 1;
        *oy = std::ceil((x - cx) * s + (y - cy) * c + cy) - 1;
    };
    double ax = 0, ay = 0, bx = 0, by = 0;
    turn(x1, y1, &ax, &ay);
    turn(x2, y2, &bx, &by);
    // A null clip turns culling off. Otherwise a line is dropped only when both turned ends lie
    // beyond the same side; one that passes a corner outside is still drawn, at full length.
    if (!m_templateClip.IsNull()) {
        const NRECT& r = m_templateClip;
        const double right = double(r.Right()), bottom = double(r.Bottom());
        if ((ax < r.x && bx < r.x) || (ay < r.y && by < r.y) || (ax > right && bx > right) ||
            (ay > bottom && by > bottom))
            return;
    }
    // Clamped before the cast, which would otherwise wrap 300 to 44.
    const uint8_t o = uint8_t(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity);
    DrawLine(image, ax, ay, bx, by, colour, o);
    if (!thick) return;
    // The second line's shift is chosen after turning, so thickness follows the slope on screen.
    const bool flat = std::fabs(bx - ax) > std::fabs(by - ay);
    const double sx = flat ? 0 : 1, sy = flat ? 1 : 0;
    DrawLine(image, ax + sx, ay + sy, bx + sx, by + sy, colour, o);
}

void CMangaViewAux::DrawRotLine(CImage32* image, const TTemplateLine& line) const {
    DrawRotLine(image, line.x1, line.y1, line.x2, line.y2, line.colour, line.opacity, line.thick);
}

// cx and cy are window pixels before turning; the box size is in centimetres.
void CMangaViewAux::DrawCenterBox(CImage32* image, double cx, double cy, double w_cm, double h_cm) const {
    std::vector<TTemplateLine> lines;
    AppendCenterBox(lines, TemplateView(), cx, cy, w_cm, h_cm);
    for (const TTemplateLine& line : lines) DrawRotLine(image, line);
}

void CMangaViewAux::DrawCenterBox(CImage32* image, double w_cm, double h_cm) const {
    double cx = 0, cy = 0;
    GetCenter(&cx, &cy);
    DrawCenterBox(image, cx, cy, w_cm, h_cm);
}

void CMangaViewAux::DrawTombo(CImage32* image) const {
    // The guide settings are read from the page, so without one there is nothing to lay out.
    if (!m_view->Page()) return;
    std::vector<TTemplateLine> lines;
    AppendCropMarks(lines, TemplateView(), m_view->Page()->comicGuide);
    for (const TTemplateLine& line : lines) DrawRotLine(image, line);
}

void CMangaViewAux::DrawComicTemplate(CImage32* image) const {
    if (!m_view->Page()) return;
    for (const TTemplateLine& line : ComicTemplateLines(TemplateView(), m_view->Page()->comicGuide))
        DrawRotLine(image, line);
}

} // namespace kiln

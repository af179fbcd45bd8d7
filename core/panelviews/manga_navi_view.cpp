/*
 * Keeps a small picture of the page and draws on it a frame for the part that the main view shows.
 * The data goes in two steps: Rerender draws the page into previewPage through DrawMipmap, and
 * Draw scales that into previewImage. OnResize decides whether both steps are needed or only the
 * second. UpdateView then copies previewImage to the surface, adds the frame and shows the result.
 * Geometry supplies the offset and scale for both the painting and the coordinate conversions,
 * which keeps them in agreement.
 */
#include "core/panelviews/manga_navi_view.h"

#include "core/base/rect_fit.h"
#include "core/control/manga_view_base.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_engine_merged.h"
#include "core/image/draw_line.h"
#include "core/image/opaque_colours.h"
#include "core/image/stretch.h"
#include "core/panelviews/panel_surface.h"
#include "core/view/draw_mipmap.h"
#include "core/view/manga_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kiln {

namespace {

// The overview's place and scale on a surface of w x h.
struct TNaviGeometry {
    int ox = 0, oy = 0;
    double sx = 1, sy = 1;
};

TNaviGeometry Geometry(const CMangaEngine& page, int w, int h) {
    const CImage32& preview = page.previewImage;
    TNaviGeometry g;
    // Centres the preview: 121 pixels on a 200-pixel surface start at 100 - 60 = 40. The scales
    // are preview pixels per page pixel, taken separately for each axis because the preview has
    // whole-pixel sides.
    g.ox = w / 2 - preview.width / 2;
    g.oy = h / 2 - preview.height / 2;
    g.sx = double(preview.width) / page.width;
    g.sy = double(preview.height) / page.height;
    return g;
}

// A two-pixel-wide anti-aliased line: the second one below a flat line, right of a steep one.
void DrawLineAA2(CImage32* image, double x0, double y0, double x1, double y1, TBpp32 colour,
                 uint8_t opacity) {
    const int ax = TruncToInt(x0), ay = TruncToInt(y0), bx = TruncToInt(x1), by = TruncToInt(y1);
    DrawLineAA(image, ax, ay, opacity, bx, by, opacity, colour);
    // The second line is shifted across the main direction of the first; shifted along it, it
    // would mostly cover the same pixels.
    if (std::abs(ax - bx) > std::abs(ay - by))
        DrawLineAA(image, ax, ay + 1, opacity, bx, by + 1, opacity, colour);
    else
        DrawLineAA(image, ax + 1, ay, opacity, bx + 1, by, opacity, colour);
}

} // namespace

void CMangaNaviView::NaviImgPos(const CMangaViewBase* view, int* x, int* y) const {
    *x = *y = 0;
    // Without a view or page the outputs stay at the zeros set above.
    if (!view || !view->Page()) return;
    const TNaviGeometry g = Geometry(*view->Page(), m_surface.width, m_surface.height);
    *x = g.ox, *y = g.oy;
}

void CMangaNaviView::ClientToImage(const CMangaViewBase* view, double x, double y, double* px,
                                   double* py) const {
    *px = *py = 0;
    if (!view || !view->Page()) return;
    // Takes off the centring offset, then undoes the scale: with ox = 40 and sx = 0.1, x = 140 is
    // page x 1000.
    const TNaviGeometry g = Geometry(*view->Page(), m_surface.width, m_surface.height);
    *px = (x - g.ox) / g.sx;
    *py = (y - g.oy) / g.sy;
}

void CMangaNaviView::ImageToClient(const CMangaViewBase* view, double a, double b, int* x, int* y) const {
    *x = *y = 0;
    if (!view || !view->Page()) return;
    const TNaviGeometry g = Geometry(*view->Page(), m_surface.width, m_surface.height);
    // a and b are taken at the view's zoom, so they are divided by it before the overview scale
    // applies. With sx = 0.1, zoom 2 and ox = 40, a = 400 gives x = 60.
    const double z = view->Zoom();
    *x = TruncToInt(g.sx / z * a + g.ox);
    *y = TruncToInt(g.sy / z * b + g.oy);
}

void CMangaNaviView::OnResize(CMangaView* view, int w, int h, bool highQuality, uint64_t stamp, bool force) {
    CMangaEngine* page = view ? view->Page() : nullptr;
    // With a page the surface is shown m_top pixels down and loses that much height; without one
    // it fills the whole window from the top.
    m_surface.Resize(w, page ? h - m_top : h);
    if (!page) return;
    const NRECT fit = FitRect(m_surface.width, m_surface.height, page->width, page->height);
    // The preview is resized first because the test and the drawing below read the page's preview
    // pictures and scale.
    page->ResizePreview(fit.width, fit.height);
    // The page is drawn again when asked for, or when the stamp, the scale or the view differs
    // from the remembered one. Otherwise the existing previewPage is only scaled to the new size.
    if (force || stamp != m_lastStamp || page->previewScale != m_lastScale || view != m_lastView) {
        // The stamp is stored here and not in Rerender, so a direct call to Rerender leaves the
        // old stamp in place.
        m_lastStamp = stamp;
        Rerender(view, highQuality);
        return;
    }
    Draw(&page->previewImage, &page->previewPage, highQuality);
    if (page->mergedPart) *page->mergedPart->DirtyRect() = NRECT();
}

void CMangaNaviView::Rerender(CMangaView* view, bool highQuality) {
    CMangaEngine* page = view ? view->Page() : nullptr;
    if (!page) return;
    const TBpp32 bg = page->checkerBG ? kWhite : page->bgColor;
    DrawMipmap(view, &page->previewPage, page->previewScale, bg);
    ++m_renders;
    m_lastView = view;
    m_lastScale = page->previewScale;
    Draw(&page->previewImage, &page->previewPage, highQuality);
    if (page->mergedPart) *page->mergedPart->DirtyRect() = NRECT();
}

void CMangaNaviView::Draw(CImage32* preview, const CImage32* render, bool highQuality) {
    // The product is formed in 64 bits so that large sides cannot overflow. Previews of up to
    // kSmoothPixels get the averaging stretch even without highQuality.
    if (int64_t(preview->width) * preview->height <= kSmoothPixels || highQuality)
        Stretch32(preview, render, 0, 0, preview->width, preview->height, StretchAverage, nullptr);
    else
        preview->BltStr(render);
}

void CMangaNaviView::UpdateView(CViewWindow* window, const CMangaViewBase* view) {
    m_surface.Fill(m_background);
    CMangaEngine* page = view ? view->Page() : nullptr;
    if (!page) {
        DisplaySurface(window, m_surface, 0, 0);
        return;
    }
    // Returns before anything is shown, so the window keeps its last picture while m_surface holds
    // only the background.
    if (page->busy) return;
    const TNaviGeometry g = Geometry(*page, m_surface.width, m_surface.height);
    m_surface.Blt(g.ox, g.oy, &page->previewImage);
    DrawViewFrame(*view);
    // The colour transform runs last on the surface, so it takes in the background and the frame
    // as well as the page.
    if (page->cmsPart) page->cmsPart->TransformAuto(&m_surface);
    DisplaySurface(window, m_surface, 0, m_top);
}

void CMangaNaviView::DrawViewFrame(const CMangaViewBase& view) {
    const TNaviGeometry g = Geometry(*view.Page(), m_surface.width, m_surface.height);
    const double z = view.Zoom(), w = view.ClientWidth(), h = view.ClientHeight();
    double cx = 0, cy = 0;
    // The frame is built around the page point at the middle of the client area, which serves the
    // upright and the rotated case alike.
    view.ClientToImage(w * 0.5, h * 0.5, &cx, &cy);
    const double angle = view.Rot();
    if (angle == 0.0) {
        // With cx = 1000, w = 800, zoom 2, sx = 0.1 and ox = 40, the left edge is 40 + (1000 -
        // 200) * 0.1 = 120 and the width a is 40.
        const int left = g.ox + TruncToInt((cx - w * 0.5 / z) * g.sx);
        const int top = g.oy + TruncToInt((cy - h * 0.5 / z) * g.sy);
        const int a = TruncToInt(w / z * g.sx), c = TruncToInt(h / z * g.sy);
        // Red on the border and one pixel inside, a faint white two inside.
        for (int inset = 0; inset < 3; ++inset) {
            const int l = left + inset, t = top + inset;
            // Each inset moves all four edges in by one: for left = 120 and a = 40 the right edges
            // are 159, 158 and 157. The minimum of 1 keeps right and bottom beyond left and top
            // when the frame is tiny.
            const int r = l + std::max(1, a - 1 - 2 * inset), b = t + std::max(1, c - 1 - 2 * inset);
            if (inset < 2)
                DrawFrameEdges(&m_surface, l, t, r, b, kRed);
            else
                DrawFrameEdges(&m_surface, l, t, r, b, kWhite, 96);
        }
        return;
    }
    // Half the visible width and height in page pixels; the corners are set about the origin so
    // that they can be rotated before the centre is added.
    const double hw = w / (2 * z), hh = h / (2 * z), c = std::cos(angle), s = std::sin(angle);
    const double corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    double X[4], Y[4];
    for (int i = 0; i < 4; ++i) {
        const double x = corners[i][0], y = corners[i][1];
        // Rotate, move to the centre, then scale to the overview. At a quarter turn c is about 0
        // and s is 1, so corner (-hw, -hh) goes to (hh, -hw) from the centre.
        X[i] = (x * c - y * s + cx) * g.sx + g.ox;
        Y[i] = (x * s + y * c + cy) * g.sy + g.oy;
    }
    // A white shadow one pixel down and right, then the red edges in place.
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        DrawLineAA2(&m_surface, X[i] + 1, Y[i] + 1, X[j] + 1, Y[j] + 1, kWhite, 255);
    }
    // A separate loop, so that every shadow line is down before the first red one; in a single
    // loop a later shadow could cover a red edge near a shared corner.
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        DrawLineAA2(&m_surface, X[i], Y[i], X[j], Y[j], kRed, 255);
    }
}

} // namespace kiln

/*
 * Hands surface pixels to a host window and draws the line frames and checker backdrop that views
 * paint with. The calls keep no state, except that the backdrop holds a finished checker between
 * paints.
 */
#include "core/panelviews/panel_surface.h"

#include "core/image/draw_line.h"

namespace kiln {

void DisplaySurface(CViewWindow* window, const CImage32& surface, int x, int y) {
    DisplaySurface(window, surface, x, y, NRECT(0, 0, surface.width, surface.height));
}

void DisplaySurface(CViewWindow* window, const CImage32& surface, int x, int y, NRECT area) {
    // Clipping comes before the emptiness test, so an area wholly off the surface presents
    // nothing. The pixels describe the whole surface, and the area picks the part shown.
    area.Clip(surface.width, surface.height);
    if (!window || area.width <= 0 || area.height <= 0) return;
    TWindowPixels pixels;
    pixels.pixels = reinterpret_cast<const uint8_t*>(surface.PixelAddressNC(0, 0));
    pixels.width = surface.width;
    pixels.height = surface.height;
    pixels.bytesPerLine = surface.bytesPerLine;
    pixels.clientX = x;
    pixels.clientY = y;
    window->Present(pixels, area);
}

void DrawFrame(CImage32* image, int x, int y, int w, int h, TBpp32 colour, uint8_t opacity) {
    // The bottom line lies at y + h, so y = 10, h = 20 covers rows 10 to 30, while x = 10, w = 20
    // ends at column 29.
    const double l = x, t = y, b = double(y) + h;
    const double r = w < 2 ? l + 1 : l + w - 1;
    DrawLine(image, l, t, r, t, colour, opacity);
    DrawLine(image, l, b, r, b, colour, opacity);
    // The sides stop one pixel short of both lines, so a translucent frame does not blend its
    // corners twice. At h = 1 no row is left between the lines.
    if (h >= 2) {
        DrawLine(image, l, t + 1, l, b - 1, colour, opacity);
        DrawLine(image, r, t + 1, r, b - 1, colour, opacity);
    }
}

void DrawSelectionFrame(CImage32* image, int x, int y, int w, int h, TBpp32 colour) {
    DrawFrame(image, x, y, w, h, colour);
    DrawFrame(image, x + 1, y + 1, w - 2, h - 2, colour);
}

void DrawFrameEdges(CImage32* image, int l, int t, int r, int b, TBpp32 colour, uint8_t opacity) {
    DrawLine(image, l, t, r, t, colour, opacity);
    DrawLine(image, l, b, r, b, colour, opacity);
    DrawLine(image, l, t + 1, l, b - 1, colour, opacity);
    DrawLine(image, r, t + 1, r, b - 1, colour, opacity);
}

void CCheckerBackdrop::Fill(CImage32& surface, TBpp32 c1, TBpp32 c2, int period) {
    if (m_checker.width != surface.width || m_checker.height != surface.height || !(m_c1 == c1) ||
        !(m_c2 == c2) || m_period != period) {
        m_checker.Resize(surface.width, surface.height);
        m_checker.FillChecker(c1, c2, period);
        m_c1 = c1, m_c2 = c2, m_period = period;
    }
    surface.Blt(0, 0, &m_checker);
}

} // namespace kiln

#pragma once
// What every panel view and engine-drawn control does with its off-screen surface: shows it, or
// a band of it, at a place in its host window, and draws the frames its rows and cells are made
// of. A frame is four one-pixel lines - top (x, y)-(r, y), bottom (x, y + h)-(r, y + h), left
// (x, y + 1)-(x, y + h - 1), right (r, y + 1)-(r, y + h - 1) - with r = x + w - 1, or x + 1 when w
// is below 2; a selection frame is drawn twice, on the border and one pixel inside.
#include "core/base/nrect.h"
#include "core/base/view_window.h"
#include "core/image/image32.h"

namespace kiln {

// The whole surface with its top-left pixel at (x, y) of the window's client area. Nothing
// without a window.
void DisplaySurface(CViewWindow* window, const CImage32& surface, int x, int y);
// Only `area` of the surface (clipped to it), at the same place relative to (x, y).
void DisplaySurface(CViewWindow* window, const CImage32& surface, int x, int y, NRECT area);

// The dark grey of the frame lines around the rows of the layer and object lists.
constexpr TBpp32 kRowFrameLine = Bpp32(0xFF202020);

// The four-line frame of a row or cell, composited at the opacity.
void DrawFrame(CImage32* image, int x, int y, int w, int h, TBpp32 colour, uint8_t opacity = 255);
// The frame on the border and again one pixel inside, opaque.
void DrawSelectionFrame(CImage32* image, int x, int y, int w, int h, TBpp32 colour);
// The four lines of a frame given by its edges: top (l, t)-(r, t), bottom (l, b)-(r, b), left
// (l, t + 1)-(l, b - 1), right (r, t + 1)-(r, b - 1), as they are, whatever their order.
void DrawFrameEdges(CImage32* image, int l, int t, int r, int b, TBpp32 colour, uint8_t opacity = 255);

// The checker of two colours a view lays under its content, made once for the surface's size
// and copied in on every paint after that.
class CCheckerBackdrop {
public:
    // The whole surface becomes the checker of c1 and c2 with the period, phase 0, 0.
    void Fill(CImage32& surface, TBpp32 c1, TBpp32 c2, int period);

private:
    CImage32 m_checker;
    TBpp32 m_c1{}, m_c2{};
    int m_period = 0;
};

} // namespace kiln

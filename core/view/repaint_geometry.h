#pragma once
// The geometry every step of a canvas repaint shares: the render scale cz at which the page is
// composited into the shown image and the residual scale mz that the transfer to the window
// applies, and the part of the page that the repaint's intermediate image covers.
#include "core/view/manga_view_info.h"

namespace kiln {

class CMangaView;

// Above zoom 1 the page is composited 1:1 and magnified by the power of two at or above the
// zoom (2 at least), so the transfer only ever shrinks; at zoom 1 and below it is composited at
// the mipmap level's scale and the transfer shrinks by less than half. cz x mz = zoom.
void GetCzMz(double* cz, double* mz, double zoom, const TMipInfo& mip);
// Both for the view's zoom, stored in its placement; every repaint starts with it.
void UpdateRenderScales(CMangaView& view);

// The page area [x0, x1) x [y0, y1) behind the view's intermediate (tmp) image at the stored
// render scale, with the view offset (ox, oy) given in units of the residual scale. With compute
// the area is worked out (two pixels beyond the image's cover), else the given one is judged.
// True when it is empty (wholly off the page); either way it is then clipped to the page.
bool UVShownCoord(const CMangaView& view, int* x0, int* y0, int* x1, int* y1, double ox, double oy,
                  bool compute);

} // namespace kiln

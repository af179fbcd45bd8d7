// The mappings between page and client points of a canvas view, with rotation and mirror.
#include "core/base/numeric.h"
#include "core/base/rect_fit.h"
#include "core/view/manga_view.h"

#include <algorithm>
#include <cmath>

namespace kiln {

// Runs ImageToClient backwards: the offset from the client centre is mirrored, turned back, freed
// of the view offset and divided by the zoom. Multiplying by the mirror factor again undoes it
// only while that factor is 1 or -1. A change of order or sign in one needs its counterpart in the
// other and in SetViewAt.
void CMangaView::ClientToImage(double cx, double cy, double* ix, double* iy) const {
    const CMangaViewInfo& info = *m_info;
    if (!info.UseRM()) return info.ClientToImage(cx, cy, ix, iy);
    const double c = std::cos(info.Rot()), s = std::sin(info.Rot());
    const double dx = (cx - m_clientWidth * 0.5) * info.MirrorX();
    const double dy = (cy - m_clientHeight * 0.5) * info.MirrorY();
    *ix = PageWidth() * 0.5 + (dx * c - dy * s - info.OfsX()) / info.Zoom();
    *iy = PageHeight() * 0.5 + (dx * s + dy * c - info.OfsY()) / info.Zoom();
}

void CMangaView::ImageToClient(double ix, double iy, double* cx, double* cy) const {
    const CMangaViewInfo& info = *m_info;
    if (!info.UseRM()) return info.ImageToClient(ix, iy, cx, cy);
    const double c = std::cos(info.Rot()), s = std::sin(info.Rot());
    const double a = (ix - PageWidth() * 0.5) * info.Zoom() + info.OfsX();
    const double b = (iy - PageHeight() * 0.5) * info.Zoom() + info.OfsY();
    *cx = m_clientWidth * 0.5 + (a * c + b * s) * info.MirrorX();
    *cy = m_clientHeight * 0.5 + (-a * s + b * c) * info.MirrorY();
}

void CMangaView::GetViewCenter(double* ix, double* iy) const {
    ClientToImage(m_clientWidth * 0.5, m_clientHeight * 0.5, ix, iy);
}

// The offset cancels the point's scaled distance from the page centre, so it lands on the client
// centre whatever the turn or mirror. On a page 1000 wide at zoom 2, ix 400 gives 200, and (400 -
// 500) x 2 + 200 is 0.
void CMangaView::SetViewCenter(double ix, double iy) {
    const double z = m_info->Zoom();
    m_info->SetView((PageWidth() * 0.5 - ix) * z, (PageHeight() * 0.5 - iy) * z);
}

void CMangaView::SetViewAt(double ix, double iy, int cx, int cy) {
    const CMangaViewInfo& info = *m_info;
    const double z = info.Zoom(), c = std::cos(info.Rot()), s = std::sin(info.Rot());
    // The client point's offset from the centre in the page's axes before the turn.
    const double u = (cx - m_clientWidth * 0.5) * info.MirrorX();
    const double v = (cy - m_clientHeight * 0.5) * info.MirrorY();
    // The first term alone would centre the point; the turned-back u and v carry it on to (cx,
    // cy).
    m_info->SetView((PageWidth() * 0.5 - ix) * z + u * c - v * s,
                    (PageHeight() * 0.5 - iy) * z + u * s + v * c);
}

void CMangaView::ImageToView(double ix, double iy, double scale, const NRECT& r, double* x, double* y) {
    *x = ix * scale - r.x * scale;
    *y = iy * scale - r.y * scale;
}

void CMangaView::ImageToViewRect(int x, int y, int w, int h, bool rotated, double scale, NRECT* out) const {
    double cx = 0.0, cy = 0.0;
    ImageToClient(x + 0.5 * w, y + 0.5 * h, &cx, &cy);
    // A rectangle's diagonal is at most sqrt(2) times its longer side, so this square covers it at
    // any angle: 100 x 50 at scale 1 gives a side of 143.
    if (rotated) {
        const int side = TruncToInt(std::max(w, h) * scale * std::sqrt(2.0) + 2.0);
        const int half = side / 2;
        out->Set(TruncToInt(cx - half), TruncToInt(cy - half), side, side);
        return;
    }
    const double sw = w * scale, sh = h * scale;
    out->Set(TruncToInt(cx - TruncToInt(sw * 0.5) - 1.0), TruncToInt(cy - TruncToInt(sh * 0.5) - 1.0),
             TruncToInt(sw) + 2, TruncToInt(sh) + 2);
}

NRECT CMangaView::ShownClient() const {
    const CMangaViewInfo& info = *m_info;
    double left = 0.0, top = 0.0;
    info.ClientToImage(0.0, 0.0, &left, &top);
    NRECT r(TruncToInt(left), TruncToInt(top), TruncToInt(m_back->width * (1.0 / info.Zoom())),
            TruncToInt(m_back->height * (1.0 / info.Zoom())));
    // The page point at the client centre does not depend on the angle, so the bounding box of the
    // turned view is laid around the same centre.
    if (info.Rot() != 0.0) {
        double bw = 0.0, bh = 0.0;
        MinRotRect(r, info.Rot(), &bw, &bh);
        r.Set(TruncToInt(r.x + r.width * 0.5 - bw * 0.5), TruncToInt(r.height * 0.5 + r.y - bh * 0.5),
              TruncToInt(bw), TruncToInt(bh));
    }
    r.Clip(PageWidth(), PageHeight());
    return r;
}

} // namespace kiln

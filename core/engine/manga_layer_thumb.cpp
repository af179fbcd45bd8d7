#include "core/base/rect_fit.h"
#include "core/engine/manga_core.h"
#include "core/engine/manga_layer.h"
#include "core/image/stretch.h"

namespace kiln {

namespace {

// Draws the rectangle (x, y, w, h) of src into the matching part of dst by area average;
// stretch maps the whole of src onto the whole of dst.
template <class Dst, class Src, class Stretch>
void DrawThumbPart(Dst* dst, const Src& src, int x, int y, int w, int h, Stretch stretch) {
    if (src.Width() <= 0 || src.Height() <= 0) return;
    const double sx = double(dst->width) / src.Width(), sy = double(dst->height) / src.Height();
    stretch(dst, &src, int(x * sx), int(y * sy), int(w * sx) + 1, int(h * sy) + 1, StretchAverage, nullptr);
}

// Large layers are read from mipmap level 2, a quarter of their size, while it is still wider
// than the thumbnail.
template <class Dst, class Full, class Level, class StretchFull, class StretchLevel>
void DrawThumb(Dst* dst, const Full& full, const Level* level2, int x, int y, int w, int h,
               StretchFull stretchFull, StretchLevel stretchLevel) {
    if (level2 && level2->Width() > dst->width)
        DrawThumbPart(dst, *level2, x / 4, y / 4, w / 4, h / 4, stretchLevel);
    else
        DrawThumbPart(dst, full, x, y, w, h, stretchFull);
}

} // namespace

void CMangaLayer::ResizeThumb() {
    int w = width, h = height;
    switch (type) {
    case Layer1bpp:
        w = img1.Width(), h = img1.Height();
        break;
    case Layer8bpp:
        w = img8.Width(), h = img8.Height();
        break;
    case Layer32bpp:
    case LayerText:
        w = img32.Width(), h = img32.Height();
        break;
    case Layer64bpp:
        w = img64.Width(), h = img64.Height();
        break;
    default:
        break;
    }
    const int side = page ? page->LayerThumb() : CMangaSystemBase::kDefaultLayerThumb;
    const NRECT fit = FitRect(side, side, w, h);
    thumb.Resize(fit.width, fit.height);
    thumb8.Resize(fit.width, fit.height);
}

void CMangaLayer::ClearThumb() {
    thumb.Fill(TBpp32{});
    thumb8.Fill(TBpp8{});
}

void CMangaLayer::UpdateThumb(CImage32* t32, CImage8* t8) {
    if (TypeVector()) {
        Stretch32(t32, &navi, 0, 0, t32->width, t32->height, StretchAverage, nullptr);
        return;
    }
    UpdateThumb(t32, t8, 0, 0, Width(), Height());
}

void CMangaLayer::UpdateThumb(CImage32* t32, CImage8* t8, int x, int y, int w, int h) {
    BuildDeferredLevels();
    DrawThumbRect(t32, t8, x, y, w, h);
}

void CMangaLayer::DrawThumbRect(CImage32* t32, CImage8* t8, int x, int y, int w, int h) {
    const auto stretch32 = &Stretch32<CImage32, CImageTile32>;
    const auto stretch8 = &Stretch8<CImage8, CImageTile8>;
    switch (type) {
    case LayerText:
        DrawThumbPart(t32, img32, x, y, w, h, stretch32);
        break;
    case Layer32bpp:
        DrawThumb(t32, img32, mip32.m_level[2], x, y, w, h, stretch32, stretch32);
        break;
    case Layer8bpp:
        DrawThumb(t8, img8, mip8.m_level[2], x, y, w, h, stretch8, stretch8);
        break;
    case Layer1bpp:
        DrawThumb(t8, img1, mip1.m_level[2], x, y, w, h, &Stretch1to8<CImage8, CImageTile1>, stretch8);
        break;
    default:
        break;
    }
}

} // namespace kiln

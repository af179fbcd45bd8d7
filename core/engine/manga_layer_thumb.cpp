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

// Large layers are read from their deepest mipmap level still twice the thumbnail's size: each
// level is already the box average of the pixels under it, so the thumbnail comes out as from
// the pixels, within rounding, for a fraction of the reading (a stroke's end on an A4 page reads
// 1/256 of what level 2 took).
template <class Dst, class Full, class Levels, class StretchFull, class StretchLevel>
void DrawThumb(Dst* dst, const Full& full, const Levels& levels, int x, int y, int w, int h,
               StretchFull stretchFull, StretchLevel stretchLevel) {
    if (full.Width() <= 0 || full.Height() <= 0) return;
    int k = 0;
    while (k < kMipmapLevels && levels[k + 1] && levels[k + 1]->Width() >= 2 * dst->width &&
           levels[k + 1]->Height() >= 2 * dst->height)
        ++k;
    if (k == 0) return DrawThumbPart(dst, full, x, y, w, h, stretchFull);
    // The level's pixels that touch the rectangle.
    const int step = 1 << k;
    const int left = x >> k, top = y >> k;
    DrawThumbPart(dst, *levels[k], left, top, ((x + w + step - 1) >> k) - left,
                  ((y + h + step - 1) >> k) - top, stretchLevel);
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
        // From the objects as they stand: the overview may be older than the last edit.
        DrawNavi();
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
        DrawThumb(t32, img32, mip32.m_level, x, y, w, h, stretch32, stretch32);
        break;
    case Layer8bpp:
        DrawThumb(t8, img8, mip8.m_level, x, y, w, h, stretch8, stretch8);
        break;
    case Layer1bpp:
        DrawThumb(t8, img1, mip1.m_level, x, y, w, h, &Stretch1to8<CImage8, CImageTile1>, stretch8);
        break;
    default:
        break;
    }
}

} // namespace kiln

/*
 * Supplies the 8-bit image's conditional pixel writes and non-zero bounds, and hands filters and
 * spans to the shared image_ops templates, which cut them to the image.
 */
#include "core/image/image8.h"

#include "core/image/image_span.h"

namespace kiln {

void CImage8::PixelSetAbove(int x, int y, TBpp8 v) {
    if (TBpp8* p = PixelAddress(x, y); p && v.v >= p->v) *p = v;
}

void CImage8::PixelSetBelow(int x, int y, TBpp8 v) {
    if (TBpp8* p = PixelAddress(x, y); p && v.v <= p->v) *p = v;
}

// Reads every pixel and grows r by each non-zero one, so an all-zero image returns r as
// constructed.
NRECT CImage8::MinRect() const {
    NRECT r;
    for (int y = 0; y < height; ++y) {
        const TBpp8* row = PixelAddress(0, y);
        for (int x = 0; x < width; ++x)
            if (row[x].v) r.Add(x, y);
    }
    return r;
}

bool CImage8::Filter(int x, int y, int w, int h, TFilterType type, TBpp8 c) {
    return image_ops::ForPixelsOf(*this, x, y, w, h, [=](TBpp8& p, int, int) { FilterPixel(p, type, c); });
}

bool CImage8::DrawXLine(int x1, int x2, int y, TBpp8 c, uint8_t opacity) {
    return image_ops::DrawXLine(*this, x1, x2, y, CFillInfo<TBpp8>{FillNormal, opacity, c});
}

bool CImage8::DrawXLineAA(double x1, double x2, int y, TBpp8 c, uint8_t opacity) {
    return image_ops::DrawXLineAA(*this, x1, x2, y, c, opacity);
}

} // namespace kiln

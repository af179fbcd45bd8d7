#pragma once
// The plain image of 32-bit straight-alpha colour (bytes B, G, R, A): work images of filters,
// brushes, previews and panels, mipmap levels and the base of the window bitmap.
#include "core/image/image_color.h"
#include "core/image/image_filter.h"

namespace kiln {

class CImage32 : public CImageColor<TBpp32> {
public:
    using CImageColor::CImageColor;
    using CImageColor::Fill;

    // Single pixels.
    TBpp32 PixelGetNC(int x, int y) const { return *PixelAddressNC(x, y); }
    // As PixelGet, but 0 also where the pixel is fully transparent, whatever its colour.
    TBpp32 PixelGetZF(int x, int y) const;
    // The luma of the pixel.
    int PixelGetY(int x, int y) const;
    // Composites c onto a pixel that may be transparent: a transparent pixel takes c whole.
    void PixelSetDA(int x, int y, TBpp32 c, uint8_t opacity);
    // The normal blend, only where the pixel is not fully transparent.
    void PixelSetPA(int x, int y, TBpp32 c, uint8_t opacity);
    void PixelSetAdd(int x, int y, TBpp32 c, uint8_t opacity);
    // Splats c bilinearly at the 16.16 fixed-point position (fx, fy) onto up to four pixels.
    void PixelSetAA(int fx, int fy, TBpp32 c);
    // The four pixels (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1); 0 for those outside. False,
    // outputs untouched, when the block misses the image.
    bool PixelGet2x2(int x, int y, TBpp32& p00, TBpp32& p10, TBpp32& p01, TBpp32& p11) const;
    void PixelGet2x2NC(int x, int y, TBpp32& p00, TBpp32& p10, TBpp32& p01, TBpp32& p11) const;

    // Vertical gradient: row i is top blended toward bottom by i x 255 / height, keeping top's alpha.
    bool Fill(TBpp32 top, TBpp32 bottom);

    // Stretch blits by the nearest pixel.
    bool BltStr(const CBltInfo<TBpp32>* info, int dx, int dy, int dw, int dh, const CImage32* src, int sx,
                int sy, int sw, int sh);
    bool BltStr(const CBltInfo<TBpp32>* info, int dx, int dy, int dw, int dh, const CImage32* src);
    bool BltStr(int dx, int dy, int dw, int dh, const CImage32* src);
    bool BltStr(const CImage32* src);

    bool Filter(int x, int y, int w, int h, TFilterType type, TBpp32 c);
    bool Filter(TFilterType type, TBpp32 c) { return Filter(0, 0, width, height, type, c); }
    bool DoPremultipliedAlpha();
    bool RevertPremultipliedAlpha();

    // True when every alpha is 0, whatever the colours.
    bool IsNull() const;
    bool IsSame(const CImage32& other) const;
    // True when some pixel is not fully opaque.
    bool IncludeTransparency() const;

    // Checkerboards of two colours in square cells of a power-of-two size, shifted by (ox, oy).
    bool FillChecker(int x, int y, int w, int h, TBpp32 c1, TBpp32 c2, int cell, int ox, int oy);
    bool FillChecker(TBpp32 c1, TBpp32 c2, int cell) { return FillChecker(c1, c2, cell, 0, 0); }
    bool FillChecker(TBpp32 c1, TBpp32 c2, int cell, int ox, int oy) {
        return FillChecker(0, 0, width, height, c1, c2, cell, ox, oy);
    }
    // Flattens every pixel onto a colour or onto the checkerboard; the result is opaque except
    // where a transparent pixel takes a background colour that is not.
    bool MergeColor(int x, int y, int w, int h, TBpp32 bg);
    bool MergeColor(TBpp32 bg) { return MergeColor(0, 0, width, height, bg); }
    bool MergeChecker(int x, int y, int w, int h, TBpp32 c1, TBpp32 c2, int cell, int ox, int oy);
    bool MergeChecker(TBpp32 c1, TBpp32 c2, int cell) { return MergeChecker(c1, c2, cell, 0, 0); }
    bool MergeChecker(TBpp32 c1, TBpp32 c2, int cell, int ox, int oy) {
        return MergeChecker(0, 0, width, height, c1, c2, cell, ox, oy);
    }

    // Spans and the filled circle, composited onto pixels that may be transparent.
    bool DrawXLine(int x1, int x2, int y, TBpp32 c, uint8_t opacity);
    bool DrawXLineAA(double x1, double x2, int y, TBpp32 c, uint8_t opacity);
    bool DrawYLine(int x, int y1, int y2, TBpp32 c, uint8_t opacity);
    bool DrawYLineAA(int x, double y1, double y2, TBpp32 c, uint8_t opacity);
    bool FillCircle(double cx, double cy, double r, TBpp32 c, uint8_t opacity, bool aa);
};

} // namespace kiln

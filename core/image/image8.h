#pragma once
// The plain image of 8-bit values: grey levels, ink density and selection masks (255 = full).
#include "core/image/image_filter.h"
#include "core/image/image_rows.h"

namespace kiln {

class CImage8 : public CImageRows<TBpp8, CImage8> {
public:
    CImage8() = default;
    CImage8(int w, int h) { Resize(w, h); }
    CImage8(const CImage8& src) { Copy(src); }
    CImage8& operator=(const CImage8& src) {
        Copy(src);
        return *this;
    }

    // The linear blend at the opacity; the three names give the same result.
    void PixelSetDA(int x, int y, TBpp8 v, uint8_t opacity) { PixelSet(x, y, v, opacity); }
    void PixelSetA(int x, int y, TBpp8 v, uint8_t opacity) { PixelSet(x, y, v, opacity); }
    void PixelSetPA(int x, int y, TBpp8 v, uint8_t opacity) { PixelSet(x, y, v, opacity); }
    // Stores v only where it raises (Above) or lowers (Below) the value.
    void PixelSetAbove(int x, int y, TBpp8 v);
    void PixelSetBelow(int x, int y, TBpp8 v);
    TBpp8 PixelGetZF(int x, int y) const { return PixelGet(x, y); }

    using CImageRows::IsFlat;
    bool IsFlat() const {
        TBpp8 first;
        return IsFlat(&first);
    }
    // True when every value is 0.
    bool IsNull() const { return IsFlat(TBpp8{0}); }
    // The smallest rectangle holding every non-zero value; the null rectangle when there is none.
    NRECT MinRect() const;

    bool Filter(int x, int y, int w, int h, TFilterType type, TBpp8 c);
    bool Filter(TFilterType type, TBpp8 c) { return Filter(0, 0, width, height, type, c); }

    // Spans on row y: whole pixels with the linear blend, or with fractional ends.
    bool DrawXLine(int x1, int x2, int y, TBpp8 c, uint8_t opacity);
    bool DrawXLineAA(double x1, double x2, int y, TBpp8 c, uint8_t opacity);
};

} // namespace kiln

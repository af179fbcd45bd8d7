#pragma once
// The plain images of the colour-capable formats (16, 32 and 64 bits). Storage and addressing
// are virtual here, so a derived image that manages its pixels itself (the window bitmap)
// inherits every drawing member, which all reach pixels through these.
#include "core/image/image_rows.h"

namespace kiln {

template <class Pixel> class CImageColor : public CImageRows<Pixel, CImageColor<Pixel>> {
    using Base = CImageRows<Pixel, CImageColor<Pixel>>;

public:
    CImageColor() = default;
    CImageColor(int w, int h) { Resize(w, h); }
    CImageColor(const CImageColor& src) { this->Copy(src); }
    CImageColor& operator=(const CImageColor& src) {
        this->Copy(src);
        return *this;
    }
    virtual ~CImageColor() = default;

    virtual void Free() { Base::Free(); }
    virtual bool Resize(int w, int h) { return Base::Resize(w, h); }
    virtual Pixel* PixelAddress(int x, int y) { return Base::PixelAddress(x, y); }
    virtual const Pixel* PixelAddress(int x, int y) const { return Base::PixelAddress(x, y); }
    virtual Pixel* PixelAddressNC(int x, int y) { return Base::PixelAddressNC(x, y); }
    virtual const Pixel* PixelAddressNC(int x, int y) const { return Base::PixelAddressNC(x, y); }
};

} // namespace kiln

#pragma once
// The plain image of 16-bit values.
#include "core/image/image_color.h"

namespace kiln {

class CImage16 : public CImageColor<TBpp16> {
public:
    using CImageColor::CImageColor;
};

} // namespace kiln

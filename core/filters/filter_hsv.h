#pragma once
// Hue, saturation and value of 32-bit colour: each pixel through integer HSV (hue in tenths of
// a degree, saturation 0..1000, value 0..255), its hue turned, its saturation and value scaled
// and clamped, and back. Greys keep no hue and change by value only; alpha never changes.
// The tiled form runs the tiles of the info's range on the worker pool and skips transparent
// pixels; inside a selection each channel moves by the mask value m:
// (new x m + old x (255 - m)) / 255, truncated.
#include "core/filters/filter_info.h"
#include "core/image/image32.h"
#include "core/image/image8.h"
#include "core/image/image_tile.h"

namespace kiln {

// The shift in integer steps; hue in degrees (0..360, other values wrap), the factors 1.0 to keep.
class CHsvShift {
public:
    CHsvShift(double hue, double saturation, double value);
    // c with its colour moved, alpha as it was.
    TBpp32 Apply(TBpp32 c) const;

private:
    int m_hueStep;
    int m_satMul;
    int m_valMul;
};

// False, no pixel changed, when a tile of the range could not be allocated.
bool FilterHSV(const CFilterInfo& info, CImageTile32& image, double hue, double saturation, double value);
// Every pixel of the image, transparent ones too.
void FilterHSV(CImage32& image, double hue, double saturation, double value);
// Pixels under a mask of the image's size, blended in by the alpha-keeping normal blend at the
// mask value.
void FilterHSV(CImage32& image, const CImage8& mask, double hue, double saturation, double value);

} // namespace kiln

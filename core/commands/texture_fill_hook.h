#pragma once
// The texture fill as the edit commands reach it: a pattern image laid over a tiled layer
// image inside a rectangle and a selection mask, turned, magnified, shifted, hue-shifted and at
// an opacity. The filters library, linked after the commands, draws it and installs its three
// entry points here at start-up; until then the fill draws nothing.
#include "core/base/nrect.h"
#include "core/base/progress.h"
#include "core/image/image_tile.h"

namespace kiln {

class CDitherSource;

// The placement and look of the pattern, filled in whole by the caller.
struct CFilterTextureInfo {
    // 0..255; 255 leaves coverages as they are.
    int opacity = 255;
    // Degrees added to the hue of every colour of a 32-bit pattern; 0 none.
    double hue = 0.0;
    // Multiplies the offset, and the pivot when below 1.
    double scale = 1.0;
    // Destination pixel (x, y) is governed by mask pixel (x + maskX, y + maskY).
    int maskX = 0;
    int maskY = 0;
    // Whole texels, turned with the pattern and scaled; the pattern moves the other way.
    int offsetX = 0;
    int offsetY = 0;
    // A texel covers zoom destination pixels.
    double zoom = 1.0;
    // Radians.
    double angle = 0.0;
    // Bilinear sampling of 32- and 8-bit patterns, else the nearest texel.
    bool smooth = false;
    // The pattern repeats endlessly; off lays it once and leaves the pixels off it alone.
    bool repeat = true;
    // The destination point that falls on the pattern's centre, the pattern turned and
    // magnified about it.
    int pivotX = 0;
    int pivotY = 0;
    // 32-bit destination: colour blended in keeping each pixel's alpha, instead of composited.
    bool keepAlpha = false;
    // 8-bit destination: value and coverage each forced to 0 or 255.
    bool bilevel = false;
    TProgressCallback callback = nullptr;
};

// One entry point per pattern depth. Exactly one destination is given; w and h are the
// pattern's size as the caller shows it and do not enter the fill; the dither turns levels into
// bits on a 1-bit destination. False when info's callback asked to stop or memory ran out, the
// destination then filled in part.
template <class Pattern>
using TTextureFill = bool (*)(CImageTile32* dest32, CImageTile8* dest8, CImageTile1* dest1, const NRECT& rect,
                              const CImageTile8* mask, const Pattern& pattern, double w, double h,
                              const CFilterTextureInfo& info, const CDitherSource* dither);

struct TTextureFills {
    TTextureFill<CImageTile32> fill32 = nullptr;
    TTextureFill<CImageTile8> fill8 = nullptr;
    TTextureFill<CImageTile1> fill1 = nullptr;
};

void SetTextureFills(const TTextureFills& fills);
const TTextureFills& TextureFills();

} // namespace kiln

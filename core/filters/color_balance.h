#pragma once
// Colour balance of 32-bit colour: each pixel tinted towards up to six primary and secondary
// colours, strongest at mid-lightness and not at all near black or white, then given back its
// own luma, so the balance moves hue and chroma but not brightness. Alpha never changes.
// The tiled form runs the tiles of the info's range on the worker pool, skips transparent
// pixels and blends the result in by alpha x mask / 255, so half-transparent or half-selected
// pixels take about half of the tint.
#include "core/filters/filter_info.h"
#include "core/image/image32.h"
#include "core/image/image8.h"
#include "core/image/image_tile.h"

namespace kiln {

// How far to tint towards each colour, 0 (not at all) to 255; the dialog sets at most one of
// each opposite pair.
struct TColorBalance {
    int red = 0;
    int yellow = 0;
    int green = 0;
    int cyan = 0;
    int blue = 0;
    int magenta = 0;
    friend bool operator==(const TColorBalance&, const TColorBalance&) = default;
};

void ColorBalance(TBpp32& pixel, const TColorBalance& balance);

// False, no pixel changed, when a tile of the range could not be allocated.
bool FilterBalance(const CFilterInfo& info, CImageTile32& image, const TColorBalance& balance);
// Every pixel of the image with alpha, its result stored as it is.
void FilterBalance(CImage32& image, const TColorBalance& balance);
// Pixels under a mask of the image's size, blended in by the alpha-keeping normal blend at the
// mask value.
void FilterBalance(CImage32& image, const CImage8& mask, const TColorBalance& balance);

} // namespace kiln

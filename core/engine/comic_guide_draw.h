#pragma once
// How a comic guide object looks: the page template of a comic manuscript drawn over the page
// (blue screen frames for the inner frame, the finished size and the bleed, left out of a
// simplified render) with the black crop marks a printer cuts by, and the small pictogram the
// object panel shows for it.
#include "core/engine/manga_vector_cache.h"
#include "core/engine/manga_vector_prop.h"
#include "core/image/image32.h"

namespace kiln {

// Draws the guide for a page of pageWidth x pageHeight pixels at dpi, mapped by the info's
// scale and offset.
void DrawComicGuide(CImage32* img, const CRenderVectorInfo* info, const TComicTemplate& guide, int pageWidth,
                    int pageHeight, int dpi);

// A page outline within a page outline, or two side by side for a spread, on opaque white.
void DrawComicPictogram(CImage32* img, bool spread);

} // namespace kiln

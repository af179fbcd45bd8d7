#pragma once
// The drawing steps the Japanese pattern generators share: starting a tile, discs, polygon
// settings and painting an 8-bit coverage mask in the motif colour.
#include "core/geometry/poly_sides.h"
#include "core/image/blt_type.h"
#include "core/image/image32.h"
#include "core/image/image8.h"

#include <cstdint>
#include <vector>

namespace kiln::wagara {

// Resizes the image to the tile and fills it with bg.
void BeginTile(CImage32& image, int w, int h, TBpp32 bg);
// A w x h mask of 0.
void BeginMask(CImage8& mask, int w, int h);

// rowBlend: fractional span ends; subRows: vertical sub-row sampling. Oversampling factor 1.
CPolygonInfo PolygonInfo(bool rowBlend, bool subRows);
// A polygon in fg, even-odd rule, both anti-alias switches = aa.
void FillShape(CImage32& image, const std::vector<CVector2<double>>& points, TBpp32 fg, bool aa,
               uint8_t opacity = 255);

// fg composited onto the destination's alpha over a whole-pixel rectangle: on an opaque tile the
// normal blend, and on a transparent one the rectangle stays visible instead of keeping alpha 0.
void FillRect(CImage32& image, int x, int y, int w, int h, TBpp32 fg);

// Discs composited onto the destination's alpha, 5 x 5 sub-samples on the rim.
void Disc(CImage32& image, double cx, double cy, double r, TBpp32 c, uint8_t opacity, bool aa);
void Disc(CImage8& mask, double cx, double cy, double r, uint8_t value, bool aa);

// Resizes the image to the mask, fills it with bg and composites fg by the mask's coverage.
void PaintMask(CImage32& image, CImage8& mask, TBpp32 fg, TBpp32 bg);

// dst = dst op src over the whole of dst (BltMul, BltSub, BltAdd).
void CombineMask(CImage8& dst, CImage8& src, TBltType op);

} // namespace kiln::wagara

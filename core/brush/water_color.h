#pragma once
// The paint a watercolour brush carries along a stroke: it starts as the brush colour mixed
// with the colour picked up under the first dab, takes in the canvas under every later dab
// and flows back towards the brush colour. On 8-bit layers it carries ink density instead,
// in red, and the canvas samples arrive with their density in the red byte.
#include "core/image/pixel_types.h"

namespace kiln {

class CWaterColor {
public:
    // The carried colour, 0..255 per channel; on 8-bit layers red alone, as ink density.
    double red = 0;
    double green = 0;
    double blue = 0;
    // The brush colour the paint flows back to; on 8-bit layers its red byte holds the brush
    // colour's ink density.
    TBpp32 refill{};

    // Start of a stroke on a 32-bit layer: the brush colour moves towards the picked colour by
    // pickup times the picked alpha.
    void Initialize32(TBpp32 picked, TBpp32 brush, double pickup);
    // One dab: the carried colour moves towards the alpha-weighted mean of the four samples by
    // mixing times their mean alpha, then towards the brush colour by refillRate.
    void Mix32(TBpp32 c1, TBpp32 c2, TBpp32 c3, TBpp32 c4, double mixing, double refillRate);
    // Opaque.
    TBpp32 Color32() const;

    void Initialize8(TBpp32 picked, TBpp32 brush, double pickup);
    void Mix8(TBpp32 c1, TBpp32 c2, TBpp32 c3, TBpp32 c4, double mixing, double refillRate);
    TBpp8 Color8() const;
};

} // namespace kiln

#pragma once
// What every watercolour dab works out from its radius and the brush's two watercolour
// parameters (mixing ease and colour refill, 0..100).
namespace kiln {

struct CMangaBrushParam;

struct TWaterMix {
    double distance; // of the four samples from the dab centre: 0.8 radius
    double mixing;   // mixing ease / 100 x 0.2
    double refill;   // colour refill / 100 x 0.15
};

TWaterMix WaterMix(const CMangaBrushParam* p, int mixing, int refill);

} // namespace kiln

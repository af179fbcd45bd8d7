#pragma once
// The tables of the lookup-table filters, built from each adjustment's parameters: levels,
// gamma, posterise, multiply and tone curve. An entry is the output for its index; every
// computed entry is truncated and held to 0..255, so parameters from outside the dialogs'
// ranges give a saturated table, never a wrapped one.
#include "core/filters/filter_table.h"

#include <array>

namespace kiln {

// One channel's levels: inputs at or below inputBlack give outputBlack, at or above inputWhite
// give outputWhite, between them the ramp raised to 1 / gamma. outputWhite may lie below
// outputBlack (an inverting table). inputMiddle is where the dialog's middle handle sits; the
// table does not read it.
struct TLevelTableInfo {
    int inputBlack = 0;
    int inputMiddle = 128;
    int inputWhite = 255;
    int outputBlack = 0;
    int outputWhite = 255;
    double gamma = 1.0;
};

// One output per input value, as the tone-curve editor computes it.
using TToneCurveTable = std::array<double, 256>;

void MakeLevelTable(TFilterTable* table, const TLevelTableInfo& info);
// (v / 256)^(1 / gamma) x 256; a gamma of exactly 0 leaves the table as it is.
void MakeGammaTable(TFilterTable* table, double gamma);
// steps evenly spaced levels over equal bins of the input; fewer than 2 steps count as 2, more
// than 256 give the identity.
void MakePosterTable(TFilterTable* table, int steps);
// v x percent / 100; a negative percent counts as 0.
void MakeMulTable(TFilterTable* table, int percent);
void MakeCurveTable(TFilterTable* table, const TToneCurveTable& curve);

} // namespace kiln

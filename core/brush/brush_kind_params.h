#pragma once
// The parameters each brush kind installs when a brush takes that kind: name, range, initial
// value and panel settings, in parameter order. The sets are built from four shared groups
// (rotation, colour jitter, particles, watercolour) placed where each kind wants them.
#include "core/brush/brush_type.h"

#include <vector>

namespace kiln {

struct TBrushParamSpec {
    const wchar_t* name;
    int minimum;
    int maximum;
    int value;
    int offset = 0;
    int enabler = -1;
    bool needsTips = false;
};

// The set of a kind; empty for the kinds without parameters and for values outside 0..14.
// The script kind takes its parameters from its script instead.
std::vector<TBrushParamSpec> BrushKindParams(TBrushType type);

} // namespace kiln

#pragma once
// The parts of a new area that an area already handled does not cover, so that work done for
// the old area is not repeated (the blur brush re-filters only what a dab newly reaches).
#include "core/base/nrect.h"

#include <vector>

namespace kiln {

// Appends to out (not cleared first) rectangles that together cover every part of a outside b,
// and sets *kind to the case that produced them:
//   0 b is null: a;                 1 a equals b: nothing, and the answer is false;
//   2 a and b do not overlap: a;    3 b lies inside a: a;
//   4 b covers a side of a: three rectangles;
//   5 b covers a corner of a: two;  6 b spans a on one axis: the one or two bands beside it;
//   7 a lies within b: a.
// Rectangles may have width or height 0; callers skip those. Answers true except in case 1.
bool DifRect(const NRECT& a, const NRECT& b, std::vector<NRECT>& out, int* kind);

} // namespace kiln

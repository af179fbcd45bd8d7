#pragma once
// Sizing helpers on rectangles: fitting a picture into a box with its aspect ratio kept, and
// the bounding box of a rotated rectangle.
#include "core/base/nrect.h"

namespace kiln {

// The srcW x srcH source scaled into a boxW x boxH box keeping its aspect ratio, at (0, 0).
// A source or box of height 0 counts as square; equal aspects fit to the width.
NRECT FitRect(int boxW, int boxH, int srcW, int srcH);
// Width and height of the axis-aligned box around r's size rotated by angle (radians) about its
// centre; r's position is ignored and the results are not rounded.
void MinRotRect(const NRECT& r, double angle, double* w, double* h);

} // namespace kiln

#pragma once
// Cuts a segment in real coordinates to a rectangle along its major axis. Every line drawer
// clips through it; only the major coordinate is cut, so the minor one may still lie outside
// and the far end may sit exactly on the right or bottom edge: the pixel writers ignore what
// falls outside their image.
#include "core/base/nrect.h"

namespace kiln {

// False when both ends lie beyond one edge of rect (the ends are left as they were). Otherwise
// true, with the ends reordered so that the major coordinate grows from end 1 to end 2
// (*swapped tells whether they were exchanged) and cut to the rectangle's major extent.
// *xMajor is true when |x1 - x2| > |y1 - y2|; equal extents, a single point included, are
// y-major. A caller that carries a value per end exchanges its values when *swapped is set.
bool ClipLine(double& x1, double& y1, double& x2, double& y2, const NRECT* rect, bool* swapped, bool* xMajor);

} // namespace kiln

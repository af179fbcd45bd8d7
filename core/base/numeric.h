#pragma once
// Small arithmetic helpers shared by the whole core: safe real-to-integer conversions, a
// modulo that is never negative, and angle helpers.
#include <cstdint>

namespace kiln {

// v truncated toward zero, saturated to the int range; NaN gives 0. A plain cast of an
// out-of-range real is undefined behaviour, and reals here can come from file values.
int TruncToInt(double v);
// v rounded half away from zero (71.5 -> 72, -71.5 -> -72), saturated like TruncToInt.
int RoundToInt(double v);

// The remainder of a by n (> 0) in 0 .. n - 1, also for negative a: IMod(-1, 5) = 4.
uint32_t IMod(int32_t a, uint32_t n);
// atan2(y, x), with the axis cases pinned: 0 at the origin, +-pi/2 on the y axis.
double Atan3(double y, double x);
// The square root, 0 for x <= 0.
double Sqrt2(double x);
// The length of the vector (x, y).
double Distance(double x, double y);
double Rad(double deg);
double Deg(double rad);

} // namespace kiln

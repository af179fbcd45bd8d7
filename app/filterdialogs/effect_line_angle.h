#pragma once
// The direction of speed lines as the parallel lines dialog holds it: whole degrees typed in its
// angle box (any other text counts as 0), turned into radians, and the angle a drag on the arrow
// box points to from the box's centre (y grows downward, so angles grow clockwise).
#include <string>

namespace kiln {

// Degrees of the text as an integer, 0 when it is not one.
int AngleDegrees(const std::wstring& text);
double AngleRadians(const std::wstring& text);
// trunc(degrees of atan2(y - trunc(h / 2), x - trunc(w / 2))): -179..180, 0 at the centre.
int DragAngle(int x, int y, int width, int height);

} // namespace kiln

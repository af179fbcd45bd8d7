#pragma once
// The value label of a radius slider: one decimal below 10 (0.975 shows "1.0"), from 10 on the
// integer part alone, truncated (12.9 shows "12").
#include <string>

namespace kiln {

std::wstring RadiusText(double radius);

} // namespace kiln

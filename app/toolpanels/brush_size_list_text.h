#pragma once
// The brush-size list as the list editor shows it, one size a line, and the lines the artist
// typed back into sizes.
#include <string>
#include <vector>

namespace kiln {

// Whole sizes without decimals ("3"), others in their shortest form ("0.5").
std::vector<std::wstring> BrushSizeLines(const std::vector<double>& sizes);
// The lines that are numbers, in order and brought into 0.1..2000; the others are dropped. No
// usable line gives an empty list, which the caller replaces by its defaults.
std::vector<double> BrushSizesFromLines(const std::vector<std::wstring>& lines);

} // namespace kiln

#pragma once
// The artist's list of preferred brush diameters and the steps the size keys take through it.
// The list keeps the artist's order (unsorted, repeats allowed): a step goes to the neighbour in
// that order of the listed size nearest to the brush's, so an unsorted list steps as it reads.
#include <optional>
#include <vector>

namespace kiln {

// The 30 sizes a first start offers, 1 to 2000 pixels.
std::vector<double> DefaultBrushSizes();
// The index of the listed size nearest to `size`, the first on a tie; -1 for an empty list.
int NearestSize(const std::vector<double>& sizes, double size);
// The size one step up or down from `size`: the nearest listed size when it lies that way,
// else its neighbour in list order (the nearest itself at either end). Nothing for an empty
// list. Not clamped.
std::optional<double> LargerSize(const std::vector<double>& sizes, double size);
std::optional<double> SmallerSize(const std::vector<double>& sizes, double size);

} // namespace kiln

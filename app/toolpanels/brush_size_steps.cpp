/*
 * Steps a brush size up or down by finding the nearest listed size and moving one place along the
 * list when that size does not already lie in the wanted direction.
 */
#include "app/toolpanels/brush_size_steps.h"

#include <cmath>

namespace kiln {

std::vector<double> DefaultBrushSizes() {
    return {1,  2,  3,   4,   5,   6,   7,   8,   9,   10,  12,   15,   20,   30,   40,
            50, 70, 100, 150, 200, 250, 300, 400, 500, 700, 1000, 1200, 1500, 1700, 2000};
}

int NearestSize(const std::vector<double>& sizes, double size) {
    int nearest = -1;
    double best = 99999;
    for (int i = 0; i < int(sizes.size()); ++i) {
        const double distance = std::abs(sizes[size_t(i)] - size);
        // The strict comparison keeps the first of two equally near sizes.
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

std::optional<double> LargerSize(const std::vector<double>& sizes, double size) {
    const int i = NearestSize(sizes, size);
    if (i < 0) return std::nullopt;
    // In the list 10, 12, 15, size 11 ties and finds 10, which is not larger, so the answer is 12.
    // Size 11.5 finds 12, which is already larger and is returned itself.
    if (sizes[size_t(i)] <= size && i + 1 < int(sizes.size())) return sizes[size_t(i + 1)];
    return sizes[size_t(i)];
}

std::optional<double> SmallerSize(const std::vector<double>& sizes, double size) {
    const int i = NearestSize(sizes, size);
    if (i < 0) return std::nullopt;
    if (sizes[size_t(i)] >= size && i > 0) return sizes[size_t(i - 1)];
    return sizes[size_t(i)];
}

} // namespace kiln

#pragma once
// Soft-edge weights on a Gaussian curve whose deviation is 1 / 3.7 of the radius, and the
// fade table that anti-aliased and soft brush dabs read by quarter-pixel steps of squared
// distance.

namespace kiln {

class CDistanceTable {
public:
    // exp(-d^2 / (2 (1 / 3.7)^2)) with d first raised to exponent when that is not 1: 1 at
    // distance 0, about 0.00106 at distance 1 (the radius).
    static double Gauss(double d, double exponent);

    // A table of trunc((radius + 5) x 4) ints from malloc, freed by the caller with free().
    // Entry i is the level at normalised squared distance i / L from the centre, L = trunc(4 x
    // radius) (1 when that is 1 or less): trunc(maxValue x clamp(Gauss(sqrt(i / L), p), 0, 1))
    // with p = exponent clamped to 1 .. 100. Entry 0 is maxValue, entry L the level at the
    // radius. A radius so small that the count is not positive gives a table of one 0 entry,
    // so the caller can always free it; null only when memory runs out.
    static int* CreateFadeTable(double radius, int maxValue, double exponent);
};

} // namespace kiln

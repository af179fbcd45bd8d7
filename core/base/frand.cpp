#include "core/base/frand.h"

#include "core/base/random.h"

namespace kiln {

double Frand() {
    return NRand() / static_cast<double>(kRandMax);
}

double Frand(double lo, double hi) {
    return lo + (hi - lo) * Frand();
}

double Grand(double mean, double sigma) {
    // 48 uniform terms of variance 1/12 sum to standard deviation 2, hence the factor 0.5.
    double sum = 0;
    for (int i = 0; i < 48; ++i) sum += Frand() - 0.5;
    return sum * sigma * 0.5 + mean;
}

} // namespace kiln

#include "core/base/random.h"

namespace kiln {

namespace {
// Every thread starts from the same seed (1), as a fresh C library generator would.
thread_local uint32_t t_randState = 1;
} // namespace

void NSrand(uint32_t seed) { t_randState = seed; }

int NRand() {
    t_randState = t_randState * 214013u + 2531011u;
    return static_cast<int>((t_randState >> 16) & kRandMax);
}

} // namespace kiln

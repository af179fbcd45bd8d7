#include "core/base/random.h"

namespace kiln {

namespace {
// Every thread starts from the same seed (1), as a fresh C library generator would.
thread_local uint32_t t_randState = 1;
} // namespace

void NSrand(uint32_t seed) {
    t_randState = seed;
}

int NRand() {
    t_randState = t_randState * 214013u + 2531011u;
    return static_cast<int>((t_randState >> 16) & kRandMax);
}

void NRandHighBytes(uint8_t* out, size_t count) {
    uint32_t state = t_randState;
    for (size_t i = 0; i < count; ++i) {
        state = state * 214013u + 2531011u;
        out[i] = static_cast<uint8_t>(((state >> 16) & kRandMax) >> 7);
    }
    t_randState = state;
}

} // namespace kiln

#pragma once
// The program's own pseudo-random generator: 15-bit values from a per-thread state, so
// previews and brush jitter come out the same on every machine and worker threads draw
// independent sequences. Never use rand(): its range and sequence differ between C libraries.
#include <cstdint>

namespace kiln {

constexpr int kRandMax = 0x7fff;

// Seeds the calling thread's generator.
void NSrand(uint32_t seed);
// Next value of the calling thread's generator, 0..kRandMax.
int NRand();

} // namespace kiln

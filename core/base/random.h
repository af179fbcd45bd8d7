#pragma once
// The program's own pseudo-random generator: 15-bit values from a per-thread state, so
// previews and brush jitter come out the same on every machine and worker threads draw
// independent sequences. Never use rand(): its range and sequence differ between C libraries.
#include <cstddef>
#include <cstdint>

namespace kiln {

constexpr int kRandMax = 0x7fff;

// Seeds the calling thread's generator.
void NSrand(uint32_t seed);
// Next value of the calling thread's generator, 0..kRandMax.
int NRand();
// The high byte (value >> 7) of each of the next count values, as count calls of NRand would
// give them, at the speed of a loop over a register: noise tables are filled from it.
void NRandHighBytes(uint8_t* out, size_t count);

} // namespace kiln

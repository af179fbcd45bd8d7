#pragma once
// The program-wide 512 x 512 noise image against which dithered dabs and circles turn partial
// levels into all-or-nothing pixels. The input dispatcher refills it when it is created and at
// the end of every brush stroke, never while a dab is being drawn.
#include <cstdint>

namespace kiln {

constexpr int kDitherSide = 512;

// The noise image itself, row stride kDitherSide.
extern uint8_t g_ditherTable[kDitherSide * kDitherSide];

// The threshold 0..255 at column x & 511 and row y & 511; any integers wrap.
inline int DitherTableGet(int x, int y) {
    return g_ditherTable[(y & (kDitherSide - 1)) * kDitherSide + (x & (kDitherSide - 1))];
}

// Refills the table with fresh noise, seeded from the millisecond tick (this reseeds the calling
// thread's generator), and hands it to the dab fills of the image library.
void DitherTableUpdate();

} // namespace kiln

#pragma once
// Fill and copy of raw pixel memory on the raster paths.
#include <cstddef>

namespace kiln {

// Fills n bytes with the byte v.
void NMemSet(void* dst, int v, size_t n);
// Copies n bytes; the areas must not overlap.
void NMemCpy(void* dst, const void* src, size_t n);

} // namespace kiln

#include "core/base/mem_fill.h"

#include <cstring>

namespace kiln {

// The C library's memset and memcpy already move whole machine words (and wider vector
// registers) wherever the length allows, so a hand-written word loop would only be slower.
void NMemSet(void* dst, int v, size_t n) {
    std::memset(dst, v, n);
}

void NMemCpy(void* dst, const void* src, size_t n) {
    std::memcpy(dst, src, n);
}

} // namespace kiln

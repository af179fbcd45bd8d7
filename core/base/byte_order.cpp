/*
 * Reverses the bytes of 16- and 32-bit values in place, working on single bytes, so p needs no
 * alignment.
 */
#include "core/base/byte_order.h"

#include <algorithm>

namespace kiln {

void BSWAP(void* p, int n) {
    if (n != 2 && n != 4) return;
    auto* bytes = static_cast<uint8_t*>(p);
    std::reverse(bytes, bytes + n);
}

void BSWAP(uint16_t* v) {
    BSWAP(v, 2);
}
void BSWAP(uint32_t* v) {
    BSWAP(v, 4);
}
void BSWAP(int32_t* v) {
    BSWAP(v, 4);
}

} // namespace kiln

/*
 * Sums elapsed milliseconds per slot: Begin stores a start tick and End adds the time since then,
 * so repeated pairs accumulate until the slot's group is cleared.
 */
#include "core/base/manga_bench.h"

#include "core/base/tick.h"

namespace kiln {

void CMangaBench::Begin(int slot) {
    if (Valid(slot)) m_start[slot] = NTick();
}

void CMangaBench::End(int slot) {
    // The tick is a wrapping 32-bit counter: the difference stays right across the wrap.
    if (Valid(slot)) m_total[slot] += uint32_t(NTick() - uint32_t(m_start[slot]));
}

uint32_t CMangaBench::Ms(int slot) const {
    return Valid(slot) ? uint32_t(m_total[slot]) : 0;
}

void CMangaBench::Clear(int first, int last) {
    // Only the totals are zeroed; start ticks stay, so a phase begun before the clear still adds
    // its whole time at End.
    for (int slot = first; slot <= last; ++slot) m_total[slot] = 0;
}

void CMangaBench::ClearBrush() {
    Clear(0, 3);
}

void CMangaBench::ClearUV() {
    Clear(10, 16);
    Clear(40, 42);
}

void CMangaBench::ClearMB() {
    Clear(20, 21);
}

void CMangaBench::ClearWCE() {
    Clear(30, 34);
}

void CMangaBench::ClearWqm() {
    Clear(50, 51);
}

void CMangaBench::ClearBucket() {
    Clear(60, 68);
}

CMangaBench& MangaBench() {
    static CMangaBench bench;
    return bench;
}

} // namespace kiln

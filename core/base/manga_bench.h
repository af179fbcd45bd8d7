#pragma once
// Program-wide millisecond stopwatches for the phases of time-critical operations: a stroke
// point, a canvas repaint, the brush renderer's dab loop and blend, the watercolour edge, a
// document read, the bucket fill. Writers bracket a phase with Begin and End; the debug log
// reads the sums with Ms and clears its group before the next measurement. Slots outside
// 0..69 are ignored, so a mistyped slot never writes out of bounds.
#include <cstdint>
#include <vector>

namespace kiln {

class CMangaBench {
public:
    static constexpr int kSlots = 70;

    CMangaBench() : m_start(kSlots, 0), m_total(kSlots, 0) {}

    void Begin(int slot);
    // Adds the milliseconds since the slot's Begin to its total.
    void End(int slot);
    // The slot's total, low 32 bits; 0 outside 0..69.
    uint32_t Ms(int slot) const;

    // Zero the groups of their readers.
    void ClearBrush();  // 0..3, phases of one stroke point
    void ClearUV();     // 10..16 and 40..42, direct and cached repaints
    void ClearMB();     // 20, 21, the brush renderer's dab loop and blend
    void ClearWCE();    // 30..34, the watercolour edge
    void ClearWqm();    // 50, 51, reading a native document
    void ClearBucket(); // 60..68, bucket fill and magic wand

private:
    static bool Valid(int slot) { return slot >= 0 && slot < kSlots; }
    void Clear(int first, int last);

    std::vector<uint64_t> m_start;
    std::vector<uint64_t> m_total;
};

// The one instance, alive for the whole program.
CMangaBench& MangaBench();

} // namespace kiln

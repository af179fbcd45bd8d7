#pragma once
// The test's clock for auto-save. NTick reads it as it stands; Timed, the clock handed to the
// slice, moves it on by the step cost at each read, so every step the slice times takes exactly
// that long. Restores the monotonic clock when destroyed.
#include "core/base/tick.h"

#include <cstdint>

namespace kiln {

class CSteppedClock {
public:
    explicit CSteppedClock(uint32_t start = 0) {
        s_now = start;
        s_cost = 0;
        NSetTickSource(&Now);
    }
    ~CSteppedClock() { NSetTickSource(nullptr); }
    CSteppedClock(const CSteppedClock&) = delete;
    CSteppedClock& operator=(const CSteppedClock&) = delete;

    void Set(uint32_t now) { s_now = now; }
    void SetStepCost(uint32_t cost) { s_cost = cost; }
    static uint32_t Now() { return s_now; }
    static uint32_t Timed() { return s_now += s_cost; }

private:
    static inline uint32_t s_now = 0;
    static inline uint32_t s_cost = 0;
};

} // namespace kiln

#pragma once
// A test clock for NTick: the test sets the time, and with a step every read also advances it,
// so each throttled report sees a fresh interval. Restores the monotonic clock when destroyed.
#include "core/base/progress.h"
#include "core/base/tick.h"

#include <atomic>
#include <cstdint>

namespace kiln {

class CFakeTick {
public:
    explicit CFakeTick(uint32_t start, uint32_t stepPerRead = 0) {
        s_now = start;
        s_step = stepPerRead;
        NSetTickSource(&Read);
    }
    ~CFakeTick() { NSetTickSource(nullptr); }
    CFakeTick(const CFakeTick&) = delete;
    CFakeTick& operator=(const CFakeTick&) = delete;

    void Set(uint32_t now) { s_now = now; }

    // Makes the current time the last report time, whatever earlier tests left behind: of two
    // checks 100 ms apart the second always passes the throttle.
    void SettleThrottle() {
        const uint32_t now = s_now;
        const uint32_t step = s_step;
        s_step = 0;
        s_now = now - 100;
        ShouldCallback(nullptr);
        s_now = now;
        ShouldCallback(nullptr);
        s_step = step;
    }

private:
    static uint32_t Read() { return s_now.fetch_add(s_step) + s_step; }

    static inline std::atomic<uint32_t> s_now{0};
    static inline std::atomic<uint32_t> s_step{0};
};

} // namespace kiln

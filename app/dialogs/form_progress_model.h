#pragma once
// What the progress window decides, without Qt: when it shows itself, whether the operation was
// cancelled, and the bar's position for a report. Times are millisecond ticks, given by the
// caller, so the one-second delay can be stepped in tests.
#include "core/base/progress.h"

#include <cstdint>

class CProgressModel {
public:
    // A cancellable operation stays without a window this long.
    static constexpr uint32_t kShowDelay = 1000;

    // Start of an operation: its tick noted, not cancelled.
    void Initialize(uint32_t now) {
        m_start = now;
        m_cancelled = false;
    }
    void Cancel() { m_cancelled = true; }
    bool Cancelled() const { return m_cancelled; }
    // A hidden window shows once more than the delay has passed, unless the operation is quiet.
    bool ShouldShow(uint32_t now, bool visible, bool quiet) const {
        return !visible && !quiet && uint32_t(now - m_start) > kShowDelay;
    }
    // The bar's position 0..100 for a report; -1 leaves it (a plain count).
    static int BarPosition(const kiln::CProgressCallbackInfo& info);

private:
    uint32_t m_start = 0;
    bool m_cancelled = false;
};

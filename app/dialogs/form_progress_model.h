#pragma once
// What the progress window decides, without Qt: when it shows itself, whether the operation was
// cancelled, the bar's position and the status line for a report. Times are millisecond ticks,
// given by the caller, so the one-second delay and the elapsed time can be stepped in tests.
#include "core/base/progress.h"

#include <cstdint>
#include <string>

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
    // The bar's position 0..100 for a report: the percent or the step's share, truncated and
    // held at 100, or an open-ended count wrapping around the bar.
    static int BarPosition(const kiln::CProgressCallbackInfo& info);
    // The status line: "42 % (3 seconds elapsed)", "3/4 (...)" (a step count of 0 counts as 1),
    // the elapsed time alone for a count, and nothing for a percent of 0.
    std::wstring StatusText(const kiln::CProgressCallbackInfo& info, uint32_t now) const;

private:
    uint32_t m_start = 0;
    bool m_cancelled = false;
};

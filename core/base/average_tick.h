#pragma once
// A running average of measured durations in milliseconds, over the 10 latest measurements;
// the developer tools and timing counters use it to show how long an operation takes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiln {

class CAverageTick {
public:
    // Starts a measurement at the current tick.
    void begin();
    // Closes the measurement and keeps its duration, dropping the oldest beyond 10.
    void end();
    // The truncated average of the kept durations, 0 when none is kept.
    uint64_t ms() const;

private:
    static constexpr size_t kKeptDurations = 10;
    std::vector<uint64_t> m_durations;
    uint32_t m_start = 0;
};

} // namespace kiln

#include "core/base/average_tick.h"

#include "core/base/tick.h"

namespace kiln {

void CAverageTick::begin() {
    m_start = NTick();
}

void CAverageTick::end() {
    // The difference is taken on the 32-bit tick, so a measurement across its wrap stays right.
    const uint32_t duration = NTick() - m_start;
    m_durations.push_back(duration);
    if (m_durations.size() > kKeptDurations) m_durations.erase(m_durations.begin());
}

uint64_t CAverageTick::ms() const {
    if (m_durations.empty()) return 0;
    uint64_t sum = 0;
    for (uint64_t d : m_durations) sum += d;
    return sum / m_durations.size();
}

} // namespace kiln

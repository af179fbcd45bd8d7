/*
 * Reads the tick through an atomic function pointer, so one thread may replace the source while
 * others call NTick.
 */
#include "core/base/tick.h"

#include <atomic>
#include <chrono>

namespace kiln {

namespace {

uint32_t SteadyClockMilliseconds() {
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the count wraps after about 49.7 days.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}

std::atomic<TTickSource> g_tickSource{&SteadyClockMilliseconds};

} // namespace

uint32_t NTick() {
    return g_tickSource.load(std::memory_order_relaxed)();
}

void NSetTickSource(TTickSource source) {
    g_tickSource.store(source ? source : &SteadyClockMilliseconds, std::memory_order_relaxed);
}

} // namespace kiln

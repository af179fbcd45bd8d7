/*
 * Turns tick differences into printed milliseconds and brackets a timed stretch with the wait
 * cursor.
 */
#include "app/devtools/bench_span.h"

#include "core/base/tick.h"

namespace kiln {

int32_t BenchMs(uint64_t elapsed) {
    return static_cast<int32_t>(static_cast<uint32_t>(elapsed));
}

std::string BenchLine(std::string_view label, uint64_t elapsed) {
    return std::string(label) + std::to_string(BenchMs(elapsed)) + " ms";
}

CBenchSpan::CBenchSpan() : m_cursor(BeginWaitCursor()), m_start(NTick()) {}

int32_t CBenchSpan::EndMs() {
    const uint32_t end = NTick();
    EndWaitCursor(m_cursor);
    // The subtraction is done in 32 unsigned bits: a start of 0xFFFFFFF0 and an end of 0x10 give
    // 32.
    return BenchMs(end - m_start);
}

std::string CBenchSpan::End(std::string_view label) {
    return std::string(label) + std::to_string(EndMs()) + " ms";
}

} // namespace kiln

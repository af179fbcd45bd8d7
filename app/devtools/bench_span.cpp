#include "app/devtools/bench_span.h"

#include "core/base/tick.h"

namespace kiln {

std::string BenchLine(std::string_view label, uint64_t elapsed) {
    return std::string(label) + std::to_string(static_cast<int32_t>(static_cast<uint32_t>(elapsed))) + " ms";
}

CBenchSpan::CBenchSpan() : m_cursor(BeginWaitCursor()), m_start(NTick()) {}

std::string CBenchSpan::End(std::string_view label) {
    const uint32_t end = NTick();
    EndWaitCursor(m_cursor);
    return BenchLine(label, end - m_start);
}

} // namespace kiln

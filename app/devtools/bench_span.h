#pragma once
// The benchmark window's timing protocol: a span shows the wait cursor and then reads the start
// tick; its end reads the end tick first and then gives the cursor back. A result line is the
// label, the milliseconds and " ms", the milliseconds from the 32-bit counter's difference so a
// wrap of the counter during the span still prints the true time.
#include "core/base/ui_services.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kiln {

std::string BenchLine(std::string_view label, uint64_t elapsed);
// The milliseconds a line prints: the low 32 bits of the difference, signed.
int32_t BenchMs(uint64_t elapsed);

class CBenchSpan {
public:
    CBenchSpan();
    CBenchSpan(const CBenchSpan&) = delete;
    CBenchSpan& operator=(const CBenchSpan&) = delete;
    // Ends the span (once) and answers its line.
    std::string End(std::string_view label);
    // Ends the span (once) and answers its milliseconds as a line prints them.
    int32_t EndMs();

private:
    TCursor m_cursor;
    uint32_t m_start;
};

} // namespace kiln

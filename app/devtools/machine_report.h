#pragma once
// The benchmark window's report about the machine, written once at start-up: processors, the
// screen's resolution, memory in whole MiB and the display profile's path. A fact the system
// could not give leaves its lines out; the two empty separator lines are always there.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiln {

struct TMemoryFacts {
    uint64_t totalPhys = 0;
    uint64_t availPhys = 0;
    uint64_t totalVirtual = 0;
    uint64_t availVirtual = 0;
};

struct TMachineFacts {
    int processors = 1;
    int pixelsPerInch = 96;
    // The screen's logical dots per inch, horizontal and vertical; none without a screen.
    std::optional<std::pair<int, int>> dpi;
    std::optional<TMemoryFacts> memory;
    std::string profilePath;
};

std::vector<std::string> MachineReport(const TMachineFacts& facts);

} // namespace kiln

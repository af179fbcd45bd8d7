/*
 * Formats the machine facts as lines of text in a fixed order.
 */
#include "app/devtools/machine_report.h"

namespace kiln {
namespace {

std::string Megabytes(const char* name, uint64_t bytes) {
    // The shift divides by 1,048,576 and drops the remainder, so 1,572,864 bytes read as 1 MB.
    return std::string(name) + std::to_string(bytes >> 20) + " MB";
}

} // namespace

// With both optional facts present the report has ten lines, with neither it has five; the profile
// path comes last even when it is empty.
std::vector<std::string> MachineReport(const TMachineFacts& facts) {
    std::vector<std::string> lines;
    lines.push_back(std::to_string(facts.processors) + " Processor(s)");
    lines.push_back(std::to_string(facts.pixelsPerInch) + " ppi (PixelsPerInch)");
    if (facts.dpi)
        lines.push_back(std::to_string(facts.dpi->first) + " , " + std::to_string(facts.dpi->second) +
                        " dpi ( LOGPIXELS X,Y )");
    lines.emplace_back();
    if (facts.memory) {
        lines.push_back(Megabytes("TotalPhys: ", facts.memory->totalPhys));
        lines.push_back(Megabytes("AvailPhys: ", facts.memory->availPhys));
        lines.push_back(Megabytes("TotalVirtual: ", facts.memory->totalVirtual));
        lines.push_back(Megabytes("AvailVirtual: ", facts.memory->availVirtual));
    }
    lines.emplace_back();
    lines.push_back(facts.profilePath);
    return lines;
}

} // namespace kiln

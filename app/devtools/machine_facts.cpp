/*
 * Gathers the processor count, the screen's resolution and the memory figures from Qt and the
 * Linux kernel. QueryMemoryFacts needs all its sources and answers nothing if one fails.
 * QueryMachineFacts then leaves the memory empty but still fills in the rest.
 */
#include "app/devtools/machine_facts.h"

#include "core/base/parallel.h"

#include <QGuiApplication>
#include <QScreen>

#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

namespace kiln {
namespace {

constexpr uint64_t kUnlimitedAddressSpace = uint64_t(1) << 47;

// MemAvailable counts the caches the kernel gives back; sysinfo's free memory does not.
std::optional<uint64_t> MemInfoAvailable() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    uint64_t kilobytes = 0;
    std::string unit;
    // Reads name, number and unit in threes. MemAvailable stands near the top, ahead of the lines
    // without a unit that would break this pattern.
    while (meminfo >> key >> kilobytes >> unit)
        if (key == "MemAvailable:") return kilobytes * 1024;
    return std::nullopt;
}

std::optional<uint64_t> MappedBytes() {
    std::ifstream statm("/proc/self/statm");
    uint64_t pages = 0;
    // The first number is the process's total mapped size in pages: 1000 pages of 4096 bytes make
    // 4,096,000.
    if (!(statm >> pages)) return std::nullopt;
    return pages * uint64_t(sysconf(_SC_PAGESIZE));
}

} // namespace

std::optional<TMemoryFacts> QueryMemoryFacts() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return std::nullopt;
    const std::optional<uint64_t> available = MemInfoAvailable();
    const std::optional<uint64_t> mapped = MappedBytes();
    rlimit limit{};
    if (!available || !mapped || getrlimit(RLIMIT_AS, &limit) != 0) return std::nullopt;
    TMemoryFacts facts;
    // The kernel counts RAM in units of mem_unit bytes.
    facts.totalPhys = uint64_t(info.totalram) * info.mem_unit;
    facts.availPhys = *available;
    facts.totalVirtual = limit.rlim_cur == RLIM_INFINITY ? kUnlimitedAddressSpace : uint64_t(limit.rlim_cur);
    // Stops at 0, since an unsigned subtraction would wrap to a huge figure.
    facts.availVirtual = facts.totalVirtual > *mapped ? facts.totalVirtual - *mapped : 0;
    return facts;
}

TMachineFacts QueryMachineFacts() {
    TMachineFacts facts;
    facts.processors = NProcessorNum();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        facts.pixelsPerInch = qRound(screen->logicalDotsPerInch());
        facts.dpi = std::pair{qRound(screen->logicalDotsPerInchX()), qRound(screen->logicalDotsPerInchY())};
    }
    facts.memory = QueryMemoryFacts();
    return facts;
}

} // namespace kiln

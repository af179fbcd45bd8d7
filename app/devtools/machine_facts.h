#pragma once
// What this machine tells about itself for the benchmark window's report: the processors, the
// primary screen's resolution, physical memory (sysinfo and /proc/meminfo's MemAvailable) and
// the address space (RLIMIT_AS, 2^47 bytes when unlimited, less what the process maps).
#include "app/devtools/machine_report.h"

namespace kiln {

std::optional<TMemoryFacts> QueryMemoryFacts();
// Everything but the profile path.
TMachineFacts QueryMachineFacts();

} // namespace kiln

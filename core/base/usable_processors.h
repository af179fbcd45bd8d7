#pragma once
// How many processors this process may really run on: those of its affinity mask, lowered to
// the processor time its control group grants (q microseconds of every period of p is q / p
// processors, rounded up). A container often sees every core of its host yet may use two of
// them; work split by the cores it sees would run several threads on each processor it has.
#include <optional>
#include <string_view>

namespace kiln {

// The processors a cgroup v2 cpu.max text grants ("200000 100000" grants 2), or none for "max"
// (no limit) and for a text that is not two positive numbers.
std::optional<int> CgroupV2ProcessorQuota(std::string_view cpuMax);
// The same from the texts of cgroup v1's cpu.cfs_quota_us and cpu.cfs_period_us, whose quota
// is -1 without a limit.
std::optional<int> CgroupV1ProcessorQuota(std::string_view quotaUs, std::string_view periodUs);
// affinityCount lowered to quota, at least 1.
int UsableProcessorCountFor(int affinityCount, std::optional<int> quota);

// The count for this process: its affinity mask (the processors the system reports where the
// mask cannot be read), lowered to its control group's quota (v2's where its file exists, else
// v1's). Read once, on the first call, so the pool's threads and the work split over them agree.
int UsableProcessorCount();

} // namespace kiln

#pragma once
// "Max Malloc": how much memory the process can take in blocks of one size, each block zeroed
// as it comes so the system really backs it. Linux promises more than it has (overcommit) and
// calls the OOM killer when the promise is kept, so a run also stops where the memory the
// system reports available would be passed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kiln {

// The table holds this many blocks; a run that fills it stops there.
constexpr int kMallocTestBlocks = 65536;
constexpr uint32_t kMallocTestTimeLimitMs = 10000;

// Takes blocks of blockBytes until one is refused, the next would pass limitBytes in all, the
// table is full, or the time limit has passed since the start (*timedOut then true); frees
// them all and answers how many it had.
int MallocTest(size_t blockBytes, bool* timedOut, uint64_t limitBytes);

// One line per block size of 1, 10, 100, 256, 512 and 1024 units: the units obtained, the
// size's literal ("(malloc/1MB)" ...), the time in " [ms]" and " (timeout)" when the limit of
// time ended the run. The window's unit is the MiB; tests pass a smaller one.
std::vector<std::string> RunMaxMallocBench(uint64_t limitBytes, size_t unitBytes = size_t(1) << 20);

} // namespace kiln

/*
 * Counts how many blocks of a given size can be allocated and zeroed, and reports this with the
 * time taken for a series of sizes. RunMaxMallocBench calls MallocTest once per size, and each
 * call frees its blocks before the next begins.
 */
#include "app/devtools/memory_runs.h"

#include "app/devtools/bench_span.h"
#include "core/base/tick.h"

#include <cstdlib>
#include <cstring>

namespace kiln {

int MallocTest(size_t blockBytes, bool* timedOut, uint64_t limitBytes) {
    *timedOut = false;
    void** table = static_cast<void**>(std::calloc(kMallocTestBlocks, sizeof(void*)));
    if (!table) return 0;
    const uint32_t start = NTick();
    int count = 0;
    uint64_t taken = 0;
    // Comparing with the remainder avoids an overflowing sum; taken never passes limitBytes, so
    // the subtraction cannot wrap.
    while (count < kMallocTestBlocks && blockBytes <= limitBytes - taken) {
        void* block = std::malloc(blockBytes);
        if (!block) break;
        table[count++] = block;
        taken += blockBytes;
        std::memset(block, 0, blockBytes);
        // The unsigned difference stays right when the tick counter wraps. The block just filled
        // is already counted.
        if (uint32_t(NTick() - start) > kMallocTestTimeLimitMs) {
            *timedOut = true;
            break;
        }
    }
    for (int i = 0; i < count; ++i) std::free(table[i]);
    std::free(table);
    return count;
}

std::vector<std::string> RunMaxMallocBench(uint64_t limitBytes, size_t unitBytes) {
    struct TSize {
        int units;
        const char* literal;
    };
    static constexpr TSize kSizes[] = {
        {1, " [MB] (malloc/1MB) "},     {10, " [MB] (malloc/10MB) "},   {100, " [MB] (malloc/100MB) "},
        {256, " [MB] (malloc/256MB) "}, {512, " [MB] (malloc/512MB) "}, {1024, " [MB] (malloc/1024MB) "},
    };
    std::vector<std::string> lines;
    for (const TSize& size : kSizes) {
        bool timedOut = false;
        CBenchSpan span;
        const int count = MallocTest(unitBytes * size_t(size.units), &timedOut, limitBytes);
        // The span covers the freeing too, as MallocTest returns only after it.
        const int32_t ms = span.EndMs();
        // Three blocks of 256 units are reported as 768.
        lines.push_back(std::to_string(int64_t(count) * size.units) + size.literal + std::to_string(ms) +
                        " [ms]" + (timedOut ? " (timeout)" : ""));
    }
    return lines;
}

} // namespace kiln

/*
 * Takes and fills memory in large blocks, then small ones if asked, frees it all and answers the
 * megabytes it got; LeakLimit supplies the usual bound.
 */
#include "app/devtools/leak_measure.h"

#include "app/devtools/machine_facts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kiln {
namespace {

constexpr size_t kRoughBlock = 10'000'000;
constexpr size_t kFineBlock = 1'000'000;

} // namespace

int64_t MeasureLeak(bool fine, uint64_t availableBytes) {
    std::vector<void*> blocks;
    uint64_t taken = 0;
    int64_t megabytes = 0;
    const auto takeAll = [&](size_t block) {
        while (taken + block <= availableBytes) {
            void* p = std::malloc(block);
            if (!p) return;
            std::memset(p, 128, block);
            blocks.push_back(p);
            taken += block;
            megabytes += int64_t(block / kFineBlock);
        }
    };
    // With 25,000,000 bytes available this pass gives 20 and the fine one adds 5. A refused large
    // block ends only its own pass.
    takeAll(kRoughBlock);
    if (fine) takeAll(kFineBlock);
    for (void* p : blocks) std::free(p);
    return megabytes;
}

uint64_t LeakLimit() {
    const std::optional<TMemoryFacts> facts = QueryMemoryFacts();
    return facts ? std::min(facts->availPhys, facts->availVirtual) : 0;
}

} // namespace kiln

#include "core/engine/warm_block.h"

#include <sys/mman.h>

#include <mutex>
#include <thread>

namespace kiln {

namespace {

struct TWarmBlock {
    std::mutex lock;
    // Null until the warming thread is done, or when the block could not be made.
    uint8_t* block = nullptr;
    bool warming = false;
    bool lent = false;
};

// Never destroyed: a lent block may come back while the program exits.
TWarmBlock& Shared() {
    static TWarmBlock* shared = new TWarmBlock;
    return *shared;
}

// A mapping of kWarmBlockBytes with every page written; null when memory runs out.
uint8_t* MakeWarm() {
    void* p = mmap(nullptr, kWarmBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    auto* bytes = static_cast<uint8_t*>(p);
    // One call faults every page in; a kernel without it gets a write to each page.
    if (madvise(p, kWarmBlockBytes, MADV_POPULATE_WRITE) != 0)
        for (size_t at = 0; at < kWarmBlockBytes; at += 4096) static_cast<volatile uint8_t*>(bytes)[at] = 0;
    return bytes;
}

void StartWarming(TWarmBlock& shared) {
    shared.warming = true;
    try {
        std::thread([&shared] {
            uint8_t* block = MakeWarm();
            const std::lock_guard guard(shared.lock);
            shared.block = block;
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the copies take fresh memory, as they did before there was a block.
    }
}

} // namespace

uint8_t* LendWarmBlock(size_t n) {
    TWarmBlock& shared = Shared();
    const std::lock_guard guard(shared.lock);
    if (!shared.warming) StartWarming(shared);
    if (!shared.block || shared.lent || n > kWarmBlockBytes) return nullptr;
    shared.lent = true;
    return shared.block;
}

void ReturnWarmBlock(void* block) noexcept {
    TWarmBlock& shared = Shared();
    const std::lock_guard guard(shared.lock);
    if (block == shared.block) shared.lent = false;
}

} // namespace kiln

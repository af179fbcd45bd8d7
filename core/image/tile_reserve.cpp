#include "core/image/tile_reserve.h"

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace kiln {

namespace {

// A brush of radius 500 reaches about 64 new cells with its first dab, and the copy of the
// layer takes as many again at the pen-up: a stock of 8 MB.
constexpr size_t kStock = 128;
// Below this the filler wakes up.
constexpr size_t kLowWater = 96;

class CTileReserve {
public:
    CTileReserve() : m_filler([this] { Fill(); }) {}

    void* Take() {
        std::unique_lock lock(m_mutex);
        if (m_blocks.empty()) {
            m_wanted.notify_one();
            return nullptr;
        }
        void* block = m_blocks.back();
        m_blocks.pop_back();
        if (m_blocks.size() < kLowWater) m_wanted.notify_one();
        return block;
    }

private:
    void Fill() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wanted.wait(lock, [this] { return m_blocks.size() < kLowWater; });
            while (m_blocks.size() < kStock) {
                lock.unlock();
                void* block = std::malloc(kReservedTileBytes);
                // Writing every page maps it here rather than on the thread that draws.
                if (block) std::memset(block, 0, kReservedTileBytes);
                lock.lock();
                if (!block) break; // memory ran short: the callers allocate for themselves
                m_blocks.push_back(block);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wanted;
    std::vector<void*> m_blocks;
    std::thread m_filler;
};

} // namespace

void* TakeReservedTile(size_t bytes) {
    if (bytes != kReservedTileBytes) return nullptr;
    // Made on first use and never destroyed: images are still freed, and may be allocated,
    // while the program's statics are destroyed, and the filler only ever waits at exit.
    static CTileReserve* reserve = new CTileReserve;
    return reserve->Take();
}

} // namespace kiln

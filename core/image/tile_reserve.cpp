#include "core/image/tile_reserve.h"

#include "core/base/thread_priority.h"

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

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
        // A forked child has no filler, and may have been forked while it held the lock.
        if (::getpid() != m_owner) return nullptr;
        // The filler runs at the lowest priority and may be held up with the lock: never wait for it.
        std::unique_lock lock(m_mutex, std::try_to_lock);
        if (!lock) return nullptr;
        void* block = nullptr;
        if (!m_blocks.empty()) {
            block = m_blocks.back();
            m_blocks.pop_back();
        }
        if (m_blocks.size() < kLowWater) Request();
        return block;
    }

    void Settle() {
        std::unique_lock lock(m_mutex);
        Request();
        m_filled.wait(lock, [this] { return !m_refill && !m_filling; });
    }

private:
    // Called with the mutex held.
    void Request() {
        m_refill = true;
        m_wanted.notify_one();
    }

    void Fill() {
        // Writing blocks ahead is worth it only while nothing else wants the processor: the
        // stroke that drains the stock, the window and the display server go first.
        LowerThreadPriority();
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wanted.wait(lock, [this] { return m_refill; });
            m_refill = false;
            m_filling = true;
            while (m_blocks.size() < kStock) {
                lock.unlock();
                void* block = std::malloc(kReservedTileBytes);
                // Writing every page maps it here rather than on the thread that draws.
                if (block) std::memset(block, 0, kReservedTileBytes);
                lock.lock();
                // Memory ran short: the callers allocate for themselves until the next request.
                if (!block) break;
                m_blocks.push_back(block);
            }
            m_filling = false;
            m_filled.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wanted, m_filled;
    std::vector<void*> m_blocks;
    // A refill was asked for; the filler is at one.
    bool m_refill = true, m_filling = false;
    const pid_t m_owner = ::getpid();
    std::thread m_filler;
};

CTileReserve& Reserve() {
    // Made on first use and never destroyed: images are still freed, and may be allocated,
    // while the program's statics are destroyed, and the filler only ever waits at exit.
    static CTileReserve* reserve = new CTileReserve;
    return *reserve;
}

} // namespace

void* TakeReservedTile(size_t bytes) {
    return bytes == kReservedTileBytes ? Reserve().Take() : nullptr;
}

void SettleTileReserve() {
    Reserve().Settle();
}

} // namespace kiln

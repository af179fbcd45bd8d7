#include "core/image/prefaulted_blocks.h"

#include <pthread.h>

#include <array>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kiln {

namespace {

// The 32-bit and 8-bit tiles of 128 x 128 pixels: the layers, the page's pre-stroke copies, the
// brush density and the mipmaps a stroke grows.
constexpr std::array<size_t, 2> kSizes = {128 * 128 * 4, 128 * 128};
// Enough for the first dab of the widest brush and a stroke's commit; 20 MB held.
constexpr size_t kKept = 256;
constexpr size_t kPage = 4096;

class CReserve {
public:
    CReserve() {
        for (std::vector<void*>& ready : m_ready) ready.reserve(kKept);
        // A child of fork must not inherit a lock the filler held, nor wake a filler it does not
        // have: waking a condition the vanished thread waited on can block for good. It
        // allocates as before.
        pthread_atfork([] { Get().m_mutex.lock(); }, [] { Get().m_mutex.unlock(); },
                       [] {
                           CReserve& reserve = Get();
                           reserve.m_forked = true;
                           reserve.m_mutex.unlock();
                       });
    }

    static CReserve& Get() {
        // Never destroyed: the filler may still run while the process exits.
        static CReserve* reserve = new CReserve;
        return *reserve;
    }

    void* Take(size_t kind) {
        if (m_forked) return nullptr;
        void* block = nullptr;
        {
            std::lock_guard lock(m_mutex);
            if (!m_filling) {
                m_filling = true;
                // Without a filler every take answers null and the caller allocates as before.
                try {
                    std::thread([this] { Fill(); }).detach();
                } catch (const std::system_error&) {
                }
            }
            if (!m_ready[kind].empty()) {
                block = m_ready[kind].back();
                m_ready[kind].pop_back();
            }
            m_starved = false;
        }
        m_wake.notify_one();
        return block;
    }

private:
    // Tops every size up to kKept; after a failed allocation it waits for the next take.
    void Fill() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return !m_starved && Short() < kSizes.size(); });
            const size_t kind = Short();
            lock.unlock();
            auto* block = static_cast<volatile unsigned char*>(std::malloc(kSizes[kind]));
            for (size_t i = 0; block && i < kSizes[kind]; i += kPage) block[i] = 0;
            lock.lock();
            if (block)
                m_ready[kind].push_back(const_cast<unsigned char*>(block));
            else
                m_starved = true;
        }
    }

    // The first size below kKept, or kSizes.size() when all are full.
    size_t Short() const {
        size_t kind = 0;
        while (kind < kSizes.size() && m_ready[kind].size() >= kKept) ++kind;
        return kind;
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::array<std::vector<void*>, kSizes.size()> m_ready;
    bool m_filling = false;
    bool m_starved = false;
    bool m_forked = false;
};

} // namespace

void* TakePrefaultedBlock(size_t bytes) {
    for (size_t kind = 0; kind < kSizes.size(); ++kind)
        if (bytes == kSizes[kind]) return CReserve::Get().Take(kind);
    return nullptr;
}

} // namespace kiln

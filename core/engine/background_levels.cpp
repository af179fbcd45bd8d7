#include "core/engine/background_levels.h"

#include "core/base/worker_pool.h"
#include "core/engine/manga_layer.h"

#include <system_error>
#include <utility>

namespace kiln {

void CBackgroundLevels::Start(std::vector<const CMangaLayer*> layers) {
    Settle();
    if (layers.empty()) return;
    m_stop.store(false, std::memory_order_relaxed);
    try {
        m_thread = std::thread([this, layers = std::move(layers)] {
            // Run as a pool job, each layer's build stays on this thread: shared out over the
            // pool, it could wait for a batch whose job waits for this very layer. The build uses
            // no per-slot buffers, so the slot is any.
            const auto build = [](void* layer) {
                static_cast<const CMangaLayer*>(layer)->BuildDeferredLevels();
            };
            for (const CMangaLayer* layer : layers) {
                if (m_stop.load(std::memory_order_acquire)) return;
                CWorkerPool::RunJob(build, const_cast<CMangaLayer*>(layer), 0);
            }
        });
    } catch (const std::system_error&) {
        // No thread: the levels wait for their readers.
    }
}

void CBackgroundLevels::Settle() {
    if (!m_thread.joinable()) return;
    m_stop.store(true, std::memory_order_release);
    m_thread.join();
}

} // namespace kiln

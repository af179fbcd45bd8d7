#include "core/base/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <system_error>

namespace kiln {

namespace {

thread_local int t_currentSlot = -1;

std::atomic<bool> g_sharedPoolGone{false};

// Marks the shared pool gone before joining its workers, so a run started during process
// exit falls back to running on its caller.
struct SharedPool {
    CWorkerPool pool{CWorkerPool::kMaxWorkers};
    ~SharedPool() { g_sharedPoolGone.store(true, std::memory_order_release); }
};

} // namespace

CWorkerPool::CWorkerPool(int workerCount) {
    workerCount = std::clamp(workerCount, 0, kMaxWorkers);
    m_workers.reserve(workerCount);
    for (int slot = 0; slot < workerCount; ++slot) {
        try {
            m_workers.emplace_back([this, slot] { WorkerLoop(slot); });
        } catch (const std::system_error&) {
            break; // slots from here on run on the caller
        }
    }
}

CWorkerPool::~CWorkerPool() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) {
        // exit() called from inside a job destroys the pool on a worker, which cannot join itself.
        if (worker.get_id() == std::this_thread::get_id())
            worker.detach();
        else
            worker.join();
    }
}

void CWorkerPool::RunJob(TJob job, void* arg, int slot) {
    const int outerSlot = t_currentSlot;
    t_currentSlot = slot;
    try {
        job(arg);
    } catch (...) {
        // Nothing may escape into the pool's threads or the caller's wait.
    }
    t_currentSlot = outerSlot;
}

int CWorkerPool::CurrentSlot() {
    return t_currentSlot;
}

void CWorkerPool::RunBatch(TJob job, void* const* args, int count) {
    count = std::min(count, kMaxWorkers);
    if (count <= 0) return;
    std::lock_guard batch(m_batchMutex);
    const int handedOff = std::min(count, WorkerCount());
    if (handedOff > 0) {
        {
            std::lock_guard lock(m_mutex);
            m_job = job;
            m_args = args;
            m_handedOff = handedOff;
            m_pending = handedOff;
            ++m_generation;
        }
        m_wake.notify_all();
    }
    for (int slot = handedOff; slot < count; ++slot) RunJob(job, args[slot], slot);
    if (handedOff > 0) {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_pending == 0; });
    }
}

void CWorkerPool::WorkerLoop(int slot) {
    uint64_t seenGeneration = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || m_generation != seenGeneration; });
        if (m_stop) return;
        seenGeneration = m_generation;
        if (slot >= m_handedOff) continue;
        const TJob job = m_job;
        void* const arg = m_args[slot];
        lock.unlock();
        RunJob(job, arg, slot);
        lock.lock();
        if (--m_pending == 0) m_done.notify_one();
    }
}

CWorkerPool* CWorkerPool::Shared() {
    if (g_sharedPoolGone.load(std::memory_order_acquire)) return nullptr;
    static SharedPool shared;
    return &shared.pool;
}

} // namespace kiln

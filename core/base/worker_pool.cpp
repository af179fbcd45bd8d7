#include "core/base/worker_pool.h"

#include "core/base/usable_processors.h"

#include <algorithm>
#include <system_error>

namespace kiln {

namespace {

thread_local int t_currentSlot = -1;

std::atomic<bool> g_sharedPoolGone{false};

// Marks the shared pool gone before joining its workers, so a run started during process
// exit falls back to running on its caller. The caller works on every batch, so one thread
// fewer than the processors the process may use keeps each of them busy and none shared.
struct SharedPool {
    CWorkerPool pool{std::min(UsableProcessorCount(), CWorkerPool::kMaxWorkers) - 1};
    ~SharedPool() { g_sharedPoolGone.store(true, std::memory_order_release); }
};

// Waits until value differs from seen (std::atomic's wait spins briefly before it sleeps).
// Spinning longer for the next batch measured no faster on a loaded machine, and it takes
// processor time from the other programs.
template <class T> T AwaitChange(const std::atomic<T>& value, T seen) {
    T now = value.load(std::memory_order_acquire);
    for (; now == seen; now = value.load(std::memory_order_acquire))
        value.wait(seen, std::memory_order_acquire);
    return now;
}

constexpr int NextJob(uint64_t state) {
    return int(state & 0xff);
}

constexpr int JobCount(uint64_t state) {
    return int(state >> 8 & 0xff);
}

constexpr uint64_t BatchNumber(uint64_t state) {
    return state >> 16;
}

} // namespace

CWorkerPool::CWorkerPool(int workerCount) {
    workerCount = std::clamp(workerCount, 0, kMaxWorkers);
    m_doorbells = std::make_unique<TDoorbell[]>(size_t(workerCount));
    m_workers.reserve(workerCount);
    for (int worker = 0; worker < workerCount; ++worker) {
        try {
            m_workers.emplace_back([this, worker] { WorkerLoop(worker); });
        } catch (const std::system_error&) {
            break; // the pool works with the threads it got
        }
    }
}

CWorkerPool::~CWorkerPool() {
    m_stop.store(true, std::memory_order_release);
    for (int worker = 0; worker < WorkerCount(); ++worker) Ring(worker);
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
    const int helpers = std::min(count - 1, WorkerCount());
    if (helpers == 0) {
        for (int slot = 0; slot < count; ++slot) RunJob(job, args[slot], slot);
        return;
    }
    m_job = job;
    m_args = args;
    m_unfinished.store(count, std::memory_order_relaxed);
    const uint64_t batchNumber = BatchNumber(m_state.load(std::memory_order_relaxed)) + 1;
    m_state.store(batchNumber << 16 | uint64_t(count) << 8, std::memory_order_release);
    // The caller takes a job itself; a worker is rung for each other one, unless the workers
    // already awake have claimed them all.
    for (int worker = 0; worker < helpers; ++worker) {
        const uint64_t state = m_state.load(std::memory_order_relaxed);
        if (JobCount(state) - NextJob(state) <= 1) break;
        Ring(worker);
    }
    ClaimJobs();
    for (int left = m_unfinished.load(std::memory_order_acquire); left != 0;)
        left = AwaitChange(m_unfinished, left);
}

void CWorkerPool::ClaimJobs() {
    uint64_t state = m_state.load(std::memory_order_acquire);
    while (NextJob(state) < JobCount(state)) {
        if (!m_state.compare_exchange_weak(state, state + 1, std::memory_order_acquire,
                                           std::memory_order_acquire))
            continue;
        // The batch cannot end, nor the next one begin, before this job has ended.
        const int slot = NextJob(state);
        RunJob(m_job, m_args[slot], slot);
        if (m_unfinished.fetch_sub(1, std::memory_order_acq_rel) == 1) m_unfinished.notify_one();
        state = m_state.load(std::memory_order_acquire);
    }
}

void CWorkerPool::Ring(int worker) {
    std::atomic<uint32_t>& rings = m_doorbells[size_t(worker)].rings;
    rings.fetch_add(1, std::memory_order_release);
    rings.notify_one();
}

void CWorkerPool::WorkerLoop(int worker) {
    const std::atomic<uint32_t>& rings = m_doorbells[size_t(worker)].rings;
    uint32_t answered = 0;
    for (;;) {
        answered = AwaitChange(rings, answered);
        if (m_stop.load(std::memory_order_acquire)) return;
        ClaimJobs();
    }
}

CWorkerPool* CWorkerPool::Shared() {
    if (g_sharedPoolGone.load(std::memory_order_acquire)) return nullptr;
    static SharedPool shared;
    return &shared.pool;
}

} // namespace kiln

#pragma once
// A fixed set of worker threads that runs one batch of jobs at a time. Job s of a batch runs
// as slot s (CurrentSlot() tells it) on whichever thread claims it first: the caller works on
// the batch too, and wakes only as many sleeping workers as there are jobs left to claim, so a
// small batch costs a wake or two instead of the whole pool's. The caller returns once the
// whole batch has ended. The parallel runner keeps one pool for the whole process instead of
// starting a thread per work item.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kiln {

class CWorkerPool {
public:
    static constexpr int kMaxWorkers = 12;
    using TJob = void (*)(void*);

    // Starts up to workerCount threads (at most kMaxWorkers). Threads the system refuses are
    // left out; their share of a batch then runs on the caller and the other workers.
    explicit CWorkerPool(int workerCount);
    // Lets the workers finish the job they are on and joins them.
    ~CWorkerPool();
    CWorkerPool(const CWorkerPool&) = delete;
    CWorkerPool& operator=(const CWorkerPool&) = delete;

    int WorkerCount() const { return static_cast<int>(m_workers.size()); }

    // Runs job(args[s]) as slot s for s = 0..count-1 (count is clamped to kMaxWorkers), each
    // exactly once, on the calling thread or a worker, and returns when all have ended.
    // Any thread may call it; batches of different callers run one after another. It must not
    // be called from inside a job of this pool (CurrentSlot() >= 0): that would wait for itself.
    void RunBatch(TJob job, void* const* args, int count);

    // Runs one job on the calling thread as slot `slot`. A job that throws is abandoned, so a
    // batch always ends.
    static void RunJob(TJob job, void* arg, int slot);

    // The slot of the job running on the calling thread, or -1 outside any job.
    static int CurrentSlot();

    // The process-wide pool, started on first use with one thread fewer than the processors the
    // process may use (at most kMaxWorkers in all), since the caller makes up the last one;
    // nullptr once process exit has shut it down.
    static CWorkerPool* Shared();

private:
    // A worker's doorbell, on its own cache line so ringing one does not disturb the others.
    struct alignas(64) TDoorbell {
        std::atomic<uint32_t> rings{0};
    };

    void WorkerLoop(int worker);
    // Runs jobs of the current batch until none is left to claim.
    void ClaimJobs();
    void Ring(int worker);

    std::mutex m_batchMutex; // held by the caller for one whole batch
    // The batch: written by its caller before m_state publishes it. Only a thread holding a
    // claimed, unfinished job reads them, and the next batch is written only once every job
    // has ended.
    TJob m_job = nullptr;
    void* const* m_args = nullptr;
    // Batch number << 16 | job count << 8 | next job to claim; a claim is one compare-exchange.
    std::atomic<uint64_t> m_state{0};
    alignas(64) std::atomic<int> m_unfinished{0}; // jobs of the batch that have not ended
    std::atomic<bool> m_stop{false};
    std::unique_ptr<TDoorbell[]> m_doorbells; // one per worker
    std::vector<std::thread> m_workers;
};

} // namespace kiln

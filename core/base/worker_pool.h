#pragma once
// A fixed set of worker threads that runs one batch of jobs at a time: job s of a batch runs
// on worker s, and the caller blocks until the whole batch has ended. The parallel runner
// keeps one pool for the whole process instead of starting a thread per work item.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace kiln {

class CWorkerPool {
public:
    static constexpr int kMaxWorkers = 12;
    using TJob = void (*)(void*);

    // Starts up to workerCount threads (at most kMaxWorkers). Threads the system refuses are
    // left out; the jobs of their slots then run on the caller.
    explicit CWorkerPool(int workerCount);
    // Lets the workers finish the job they are on and joins them.
    ~CWorkerPool();
    CWorkerPool(const CWorkerPool&) = delete;
    CWorkerPool& operator=(const CWorkerPool&) = delete;

    int WorkerCount() const { return static_cast<int>(m_workers.size()); }

    // Runs job(args[s]) for s = 0..count-1 (count is clamped to kMaxWorkers), job s on worker s
    // or on the calling thread when worker s is missing, and returns when all have ended.
    // Any thread may call it; batches of different callers run one after another. It must not
    // be called from inside a job of this pool (CurrentSlot() >= 0): that would wait for itself.
    void RunBatch(TJob job, void* const* args, int count);

    // Runs one job on the calling thread as slot `slot`. A job that throws is abandoned, so a
    // batch always ends.
    static void RunJob(TJob job, void* arg, int slot);

    // The slot of the job running on the calling thread, or -1 outside any job.
    static int CurrentSlot();

    // The process-wide pool of kMaxWorkers threads, started on first use; nullptr once process
    // exit has shut it down.
    static CWorkerPool* Shared();

private:
    void WorkerLoop(int slot);

    std::mutex m_batchMutex; // held by the caller for one whole batch
    std::mutex m_mutex;      // guards the hand-off fields below
    std::condition_variable m_wake;
    std::condition_variable m_done;
    uint64_t m_generation = 0; // counts batches; a change wakes the workers
    TJob m_job = nullptr;
    void* const* m_args = nullptr;
    int m_handedOff = 0; // slots 0..m_handedOff-1 run on workers in the current batch
    int m_pending = 0;   // of those, how many have not ended yet
    bool m_stop = false;
    std::vector<std::thread> m_workers; // m_workers[s] serves slot s
};

} // namespace kiln

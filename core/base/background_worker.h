#pragma once
// A thread of its own in the batch class (core/base/thread_priority.h) that runs one job at a
// time in short steps, for work taken off the window's thread: it never preempts the pen or the
// window. The job's owner takes its data back whenever it needs it: Hold waits for the step
// under way, never for the whole job, and Cancel drops the job. The owner may wait for a step,
// so the thread is not at idle priority, which other programs could starve for seconds.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace kiln {

class CBackgroundWorker {
public:
    CBackgroundWorker() = default;
    // Cancels the job and ends the thread.
    ~CBackgroundWorker();
    CBackgroundWorker(const CBackgroundWorker&) = delete;
    CBackgroundWorker& operator=(const CBackgroundWorker&) = delete;

    // While a hold lives the worker runs no step and no done.
    class THold {
    public:
        explicit THold(CBackgroundWorker& worker);
        ~THold();
        THold(const THold&) = delete;
        THold& operator=(const THold&) = delete;

    private:
        CBackgroundWorker& m_worker;
        std::unique_lock<std::mutex> m_lock;
    };

    // Replaces the job by one that calls step() on the worker until it answers false, then
    // done(). Each runs while no hold lives. False when no thread could be started.
    bool Run(std::function<bool()> step, std::function<void()> done);
    // Drops the job, waiting for its step or done under way: neither is called after this.
    void Cancel();

private:
    void Loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Holds waiting for the mutex or holding it: the worker lets them go first.
    std::atomic<int> m_holds{0};
    std::function<bool()> m_step;
    std::function<void()> m_done;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace kiln

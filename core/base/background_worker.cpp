/*
 * Runs a job's steps on a thread started by the first Run, with one mutex guarding the job and
 * held through each call of step and done. Run, Cancel and the destructor take a THold, which
 * raises m_holds and then waits for the mutex; Loop gives way between steps while that count is
 * above zero. The mutex is not recursive, so step and done must not call Run or Cancel, nor may a
 * thread that already has a hold.
 */
#include "core/base/background_worker.h"

#include "core/base/thread_priority.h"

#include <system_error>
#include <utility>

namespace kiln {

CBackgroundWorker::THold::THold(CBackgroundWorker& worker) : m_worker(worker) {
    // Counted before locking: otherwise the worker could retake the mutex for step after step
    // while this thread waits.
    ++m_worker.m_holds;
    m_lock = std::unique_lock(m_worker.m_mutex);
}

CBackgroundWorker::THold::~THold() {
    // Counted down under the mutex, where the worker reads the count: it cannot miss the wake.
    --m_worker.m_holds;
    m_lock.unlock();
    m_worker.m_wake.notify_one();
}

CBackgroundWorker::~CBackgroundWorker() {
    {
        const THold hold(*this);
        m_stop = true;
        m_step = nullptr;
        m_done = nullptr;
    }
    if (m_thread.joinable()) m_thread.join();
}

bool CBackgroundWorker::Run(std::function<bool()> step, std::function<void()> done) {
    const THold hold(*this);
    if (!m_thread.joinable()) {
        try {
            // The new thread blocks on the mutex in Loop until this hold ends, when the job is in
            // place.
            m_thread = std::thread([this] { Loop(); });
        } catch (const std::system_error&) {
            return false;
        }
    }
    m_step = std::move(step);
    m_done = std::move(done);
    return true;
}

void CBackgroundWorker::Cancel() {
    const THold hold(*this);
    m_step = nullptr;
    m_done = nullptr;
}

void CBackgroundWorker::Loop() {
    BatchThreadPriority();
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || (m_step && m_holds == 0); });
        if (m_stop) return;
        if (m_step()) continue;
        m_step = nullptr;
        const std::function<void()> done = std::move(m_done);
        m_done = nullptr;
        if (done) done();
    }
}

} // namespace kiln

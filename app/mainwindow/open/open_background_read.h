#pragma once
// A file reader run off the window's thread, and what the window's thread does while it runs.
// CBackgroundRead runs one reader on a thread of its own and hands it a progress callback that
// keeps the latest report and answers false once Cancel was asked. COpenProgress is the window's
// side, stepped on a clock the caller gives: it passes the latest report to the progress window,
// takes the window's cancel to the reader, and shows the window only for a read that lasts, so a
// short open never flashes it.
#include "core/base/progress.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace kiln {

class CProgressWindow;

class CBackgroundRead {
public:
    // The reader: reads with the callback it is given and answers whether it read whole.
    using TRead = std::function<bool(TProgressCallback)>;
    enum TOutcome { Read, Failed, Cancelled };

    // Starts read at once on a thread of its own (on the calling thread when the system gives
    // none). finished, when set, is called on the reader's thread as the reader returns. One read
    // runs at a time: the callback, a plain function, finds it through a program-wide slot.
    explicit CBackgroundRead(TRead read, std::function<void()> finished = {});
    // Cancels a read still running and waits for it.
    ~CBackgroundRead();
    CBackgroundRead(const CBackgroundRead&) = delete;
    CBackgroundRead& operator=(const CBackgroundRead&) = delete;

    bool Finished() const { return m_finished.load(std::memory_order_acquire); }
    // The reader is answered false at its next progress call.
    void Cancel() { m_cancel.store(true, std::memory_order_release); }
    // The reader's latest report (a zero percent before the first).
    CProgressCallbackInfo LastReport() const;
    // Waits for the reader. A cancel asked at any time wins over the reader's answer: what it
    // read is thrown away.
    TOutcome Wait();

    // The callback every reader run here is given.
    static bool Callback(CProgressCallbackInfo info);

private:
    void Run();

    TRead m_read;
    std::function<void()> m_onFinished;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_finished{false};
    bool m_answer = false;
    mutable std::mutex m_reportMutex;
    CProgressCallbackInfo m_report;
    std::thread m_thread;
};

class COpenProgress {
public:
    // A read that has not ended this long after its start gets the progress window.
    static constexpr uint32_t kShowDelay = 300;

    // Readies window (may be null) for the read started at tick now; the window stays hidden.
    COpenProgress(CBackgroundRead& read, CProgressWindow* window, uint32_t now);
    // Hides the window.
    ~COpenProgress();
    COpenProgress(const COpenProgress&) = delete;
    COpenProgress& operator=(const COpenProgress&) = delete;

    // One look at the read at tick now: the window shown once the read has run kShowDelay, the
    // latest report passed to it, and its Cancel passed to the read. Every step reports, the
    // last one included, so a Cancel pressed before the read ended is never lost. Answers whether
    // the read is still running.
    bool Step(uint32_t now);

private:
    CBackgroundRead& m_read;
    CProgressWindow* m_window;
    uint32_t m_start;
};

} // namespace kiln

/*
 * Runs a file reader on its own thread and links it to a progress window. Reports go from the
 * reader through Callback into m_report, where Step picks them up for the window; a cancel goes
 * back through m_cancel, which the next Callback answers with false.
 */
#include "app/mainwindow/open/open_background_read.h"

#include "core/control/progress_hooks.h"

#include <system_error>

namespace kiln {

namespace {

std::atomic<CBackgroundRead*> g_running{nullptr};

} // namespace

CBackgroundRead::CBackgroundRead(TRead read, std::function<void()> finished)
    : m_read(std::move(read)), m_onFinished(std::move(finished)) {
    // Set before the reader starts, so that its first progress call already finds this object.
    g_running.store(this, std::memory_order_release);
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // The read then ends inside the constructor, and m_thread stays unjoinable, so the later
        // joins are skipped.
        Run();
    }
}

CBackgroundRead::~CBackgroundRead() {
    Cancel();
    if (m_thread.joinable()) m_thread.join();
    CBackgroundRead* self = this;
    // Clears the slot only while it still holds this object.
    g_running.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

void CBackgroundRead::Run() {
    try {
        m_answer = m_read && m_read(&Callback);
    } catch (...) {
        // A reader that throws (memory ran out past its own checks) has not read whole.
        m_answer = false;
    }
    // Set before m_onFinished is called, so Finished() is already true for whoever that call
    // wakes.
    m_finished.store(true, std::memory_order_release);
    if (m_onFinished) m_onFinished();
}

CProgressCallbackInfo CBackgroundRead::LastReport() const {
    const std::lock_guard lock(m_reportMutex);
    return m_report;
}

CBackgroundRead::TOutcome CBackgroundRead::Wait() {
    // The join also makes the reader's write to m_answer, a plain bool, visible here.
    if (m_thread.joinable()) m_thread.join();
    if (m_cancel.load(std::memory_order_acquire)) return Cancelled;
    return m_answer ? Read : Failed;
}

bool CBackgroundRead::Callback(CProgressCallbackInfo info) {
    CBackgroundRead* read = g_running.load(std::memory_order_acquire);
    if (!read) return true;
    {
        const std::lock_guard lock(read->m_reportMutex);
        read->m_report = info;
    }
    return !read->m_cancel.load(std::memory_order_acquire);
}

COpenProgress::COpenProgress(CBackgroundRead& read, CProgressWindow* window, uint32_t now)
    : m_read(read), m_window(window), m_start(now) {
    if (!m_window) return;
    m_window->Initialize();
    m_window->SetCancelEnabled(true);
}

COpenProgress::~COpenProgress() {
    if (m_window) m_window->Hide();
}

bool COpenProgress::Step(uint32_t now) {
    // Read before the report, so that a read seen running has not missed this report's cancel.
    const bool running = !m_read.Finished();
    if (!m_window) return running;
    // The unsigned difference holds across a wrap of the tick count: from 0xFFFFFF00 to 0x40 is
    // 320, past the delay of 300.
    if (running && !m_window->Visible() && uint32_t(now - m_start) >= kShowDelay) m_window->Show();
    if (!m_window->Report(m_read.LastReport())) m_read.Cancel();
    return running;
}

} // namespace kiln

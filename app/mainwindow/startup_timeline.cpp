/*
 * Collects named times measured from one steady-clock start and sends them out as text lines. The
 * first Paint event in the watched window queues a zero timer, which marks the paint and hands the
 * whole list so far to the log and the probe descriptor. Later steps go out one at a time through
 * MarkAfterFirstPaint. The list of steps is shared between threads under m_lock.
 */
#include "app/mainwindow/startup_timeline.h"

#include "app/document/debug_log.h"
#include "core/base/text_convert.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace kiln {

namespace {

// The probe's descriptor, or -1 when the variable is not set to a number.
int StartupProbeFd() {
    const char* text = std::getenv("TOLVEX_STARTUP_PROBE_FD");
    if (!text || !*text) return -1;
    char* end = nullptr;
    const long fd = std::strtol(text, &end, 10);
    // The whole text has to be a number: "7" gives 7, while "7x" stops strtol at the x and gives
    // -1.
    return *end == '\0' && fd >= 0 && fd < 1024 ? int(fd) : -1;
}

void WriteToProbe(const std::vector<std::wstring>& lines) {
    const int fd = StartupProbeFd();
    if (fd < 0) return;
    std::string text;
    for (const std::wstring& line : lines) text += unicode_to_utf8(line) + '\n';
    // write may take only part of the text, so each round goes on from the byte reached; an error
    // drops the rest without a report.
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += size_t(n);
    }
}

// Any widget of the window painting counts: the paint pass that paints one paints them all before
// control returns to the event loop, where the note is taken.
class CFirstPaintWatch : public QObject {
public:
    CFirstPaintWatch(QWidget& window, CDebugLog& log) : QObject(&window), m_window(window), m_log(log) {
        // The filter sits on the application because Paint events go to each child widget
        // directly, and a filter on the window would miss them.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || m_noted) return false;
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != &m_window) return false;
        m_noted = true;
        qApp->removeEventFilter(this);
        // The timer has this object as its context, so it is dropped if the window, which owns the
        // watch, is destroyed first.
        QTimer::singleShot(0, this, [this] {
            StartupTimeline().Mark(L"first paint");
            const std::vector<std::wstring> lines = StartupTimeline().Lines();
            for (const std::wstring& line : lines) m_log.PushKept(line);
            WriteToProbe(lines);
            deleteLater();
        });
        return false;
    }

private:
    QWidget& m_window;
    CDebugLog& m_log;
    bool m_noted = false;
};

} // namespace

CStartupTimeline::CStartupTimeline() : m_begin(std::chrono::steady_clock::now()) {}

std::wstring CStartupTimeline::Line(const std::wstring& step, double ms) {
    return L"start-up: " + step + L" " + std::to_wstring(std::lround(ms)) + L" ms";
}

std::wstring CStartupTimeline::Mark(const std::wstring& step) {
    // Taken before the lock, so waiting for another thread does not lengthen the step.
    const std::chrono::duration<double, std::milli> since = std::chrono::steady_clock::now() - m_begin;
    const std::lock_guard<std::mutex> hold(m_lock);
    m_steps.emplace_back(step, since.count());
    return Line(step, since.count());
}

std::vector<std::wstring> CStartupTimeline::Lines() const {
    const std::lock_guard<std::mutex> hold(m_lock);
    std::vector<std::wstring> lines;
    for (const auto& [step, ms] : m_steps) lines.push_back(Line(step, ms));
    return lines;
}

CStartupTimeline& StartupTimeline() {
    static CStartupTimeline timeline;
    return timeline;
}

void WatchFirstPaint(QWidget& window, CDebugLog& log) {
    new CFirstPaintWatch(window, log);
}

void MarkAfterFirstPaint(const std::wstring& step, CDebugLog& log) {
    // Meant for steps after the first paint: an earlier one would go out here and again with the
    // full list.
    const std::wstring line = StartupTimeline().Mark(step);
    log.PushKept(line);
    WriteToProbe({line});
}

} // namespace kiln

#pragma once
// When each step of the start ended, in milliseconds since main began: main, the toolkit ready,
// the services installed, the main window made (its menus), the settings read, the forms made, the
// fonts listed and the main window's first paint; then, after it, the tool windows built and
// started, and the files opened (the command line's file and the recovered copies), which ends
// the start. The lines go to the
// debug log, which keeps them until it first opens; with TOLVEX_STARTUP_PROBE_FD naming an open
// descriptor (the start-up benchmark's pipe) they are also written there once the first paint
// has been noted, and nothing else happens differently.
#include <chrono>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace kiln {

class CDebugLog;

class CStartupTimeline {
public:
    // The clock starts now.
    CStartupTimeline();
    // Any thread may note a step (the fonts are listed on one of their own); returns its line.
    std::wstring Mark(const std::wstring& step);
    // "start-up: <step> <ms> ms", one per step in the order noted.
    std::vector<std::wstring> Lines() const;

private:
    static std::wstring Line(const std::wstring& step, double ms);

    mutable std::mutex m_lock;
    std::chrono::steady_clock::time_point m_begin;
    std::vector<std::pair<std::wstring, double>> m_steps;
};

// The program's timeline, started by its first use (the first line of main).
CStartupTimeline& StartupTimeline();

// Notes "first paint" once the window's first paint has ended, then hands the lines to the log
// and to the probe descriptor.
void WatchFirstPaint(QWidget& window, CDebugLog& log);
// Notes a step that ends after the first paint (the tool windows, made once it has shown): its
// line goes to the log and the probe descriptor at once.
void MarkAfterFirstPaint(const std::wstring& step, CDebugLog& log);

} // namespace kiln

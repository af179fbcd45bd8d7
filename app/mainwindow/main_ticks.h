#pragma once
// The main window's three timers and what their ticks do to the active document window and the
// panels: the watch timer (panels refreshed once per change of the active window, then idle
// refreshes of histogram, navigator and selection state), the edge scroll during drags and the
// marching ants with auto-save after each drawn phase. What each tick decides lives in
// main_timers.h; the timers run from the end of start-up until the close.
#include "app/mainwindow/main_timers.h"

#include <cstdint>

class QTimer;
class TMainForm;

namespace kiln {

class CDocument;

class CMainTicks {
public:
    // The timers become children of the main window, named TimerWatch, TimerTablet and TimerAnt.
    explicit CMainTicks(TMainForm& form);

    void Start();
    void Stop();
    void TimerWatchTimer();
    void TimerTabletTimer();
    void TimerAntTimer();
    // The watch timer's tick at a given time.
    void WatchTick(uint64_t now);

private:
    // Every panel for a new active document window, or for none.
    void RefreshForActiveWindow(CDocument* window);

    TMainForm& m_form;
    QTimer* m_watch;
    QTimer* m_edgeScroll;
    QTimer* m_ants;
    CWatchTimer m_watchTimer;
    CAntsTimer m_antsTimer;
};

} // namespace kiln

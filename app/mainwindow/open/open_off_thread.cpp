// COpenRoad: a file's reader run off the window's thread. The window keeps painting and answering
// while a reader fills a page it does not show; a read that lasts gets the progress window, modal
// over the program, whose Cancel stops the reader at its next progress report.
#include "app/mainwindow/open/open_road.h"

#include "app/mainwindow/open/open_background_read.h"
#include "core/base/tick.h"
#include "core/control/progress_hooks.h"
#include "core/control/wait_cursor.h"

#include <QEventLoop>
#include <QTimer>

#include <optional>

namespace kiln {

namespace {

// How often the window's thread looks at the read between the reader's own wake-ups.
constexpr int kLookInterval = 20;

} // namespace

bool COpenRoad::ReadOffThread(const std::function<bool(TProgressCallback)>& read) {
    // The wait cursor until the progress window shows: over the window, the arrow takes Cancel.
    std::optional<CWaitCursor> wait(std::in_place);
    m_openCancelled = false;
    m_reading = true;
    CProgressWindow* window = ProgressWindow();
    QEventLoop loop;
    std::unique_ptr<COpenProgress> progress;
    bool stepping = false;
    bool running = true;
    bool shown = false;
    const auto step = [&] {
        // The progress window's own event processing may bring the reader's wake-up in here.
        if (stepping || !progress || !running) return;
        stepping = true;
        running = progress->Step(NTick());
        stepping = false;
        const bool showing = window && window->Visible();
        if (!running || (showing && !shown)) loop.quit();
    };
    CBackgroundRead::TOutcome outcome;
    {
        // Waited for before the loop goes; a wake-up it posts to a loop already gone is dropped.
        CBackgroundRead run(read,
                            [&loop, &step] { QMetaObject::invokeMethod(&loop, step, Qt::QueuedConnection); });
        progress = std::make_unique<COpenProgress>(run, window, NTick());
        QTimer look;
        look.setInterval(kLookInterval);
        QObject::connect(&look, &QTimer::timeout, &loop, step);
        look.start();
        // Until the progress window shows, the artist's input waits, so nothing re-enters the
        // program under the read; once it shows, it is modal and takes the input itself.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (running) {
            shown = true;
            wait.reset();
            loop.exec();
        }
        // A loop ended from outside (the program is quitting) stops the read.
        if (running) run.Cancel();
        look.stop();
        progress.reset();
        outcome = run.Wait();
    }
    m_reading = false;
    m_openCancelled = outcome == CBackgroundRead::Cancelled;
    return outcome == CBackgroundRead::Read;
}

} // namespace kiln

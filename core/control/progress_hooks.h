#pragma once
// The bracket around a long operation of the core (fills, filters, file reading and writing,
// transforms): BeforeProgress shows the wait cursor and readies the one progress window,
// MangaCallback is the callback the operation reports to (false asks it to stop), AfterProgress
// hides the window and brings the cursor back. Shift or Ctrl held at the start keeps the window
// away (the quiet flag). The window belongs to the projects library, which installs it.
#include "core/base/progress.h"

namespace kiln {

// The progress window as the hooks drive it.
class CProgressWindow {
public:
    virtual ~CProgressWindow() = default;
    // Notes the start time and clears the cancelled state.
    virtual void Initialize() = 0;
    virtual void SetCancelEnabled(bool enabled) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool Visible() const = 0;
    // Shows what is pending on screen at once.
    virtual void ProcessMessages() = 0;
    // One report: false once cancelled; shows the window when it has been hidden for more than
    // a second since Initialize and the operation is not quiet.
    virtual bool Report(const CProgressCallbackInfo& info) = 0;
};

// Installed once by the program; null removes it (the hooks then only show the wait cursor).
void SetProgressWindow(CProgressWindow* window);
CProgressWindow* ProgressWindow();

void BeforeProgress(bool cancellable);
void AfterProgress();
TProgressCallback MangaCallback();
bool KeyDownOnProgress();
// Greys the cancel button of a visible window at a stage that cannot stop.
void DisableCancelProgress();

} // namespace kiln

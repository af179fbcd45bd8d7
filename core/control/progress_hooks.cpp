/*
 * Passes progress calls to the installed window, if there is one, and keeps the cursor and the
 * quiet flag in single globals, so BeforeProgress and AfterProgress must come in pairs and not
 * nest.
 */
#include "core/control/progress_hooks.h"

#include "core/base/key_state.h"
#include "core/base/ui_services.h"

namespace kiln {

namespace {

CProgressWindow* g_window = nullptr;
TCursor g_previousCursor{};
bool g_quiet = false;

bool Report(CProgressCallbackInfo info) {
    // Without a window nobody can cancel, so the operation is told to go on.
    return g_window ? g_window->Report(info) : true;
}

} // namespace

void SetProgressWindow(CProgressWindow* window) {
    g_window = window;
}

CProgressWindow* ProgressWindow() {
    return g_window;
}

void BeforeProgress(bool cancellable) {
    g_previousCursor = BeginWaitCursor();
    g_quiet = IsKeydown(MK_Shift) || IsKeydown(MK_Ctrl);
    if (!g_window) return;
    g_window->Initialize();
    g_window->SetCancelEnabled(cancellable);
    // A cancellable operation starts hidden; Report brings the window up if the work lasts.
    if (!cancellable && !g_quiet) g_window->Show();
}

void AfterProgress() {
    if (g_window) g_window->Hide();
    EndWaitCursor(g_previousCursor);
}

TProgressCallback MangaCallback() {
    return &Report;
}

bool KeyDownOnProgress() {
    return g_quiet;
}

void DisableCancelProgress() {
    if (!g_window || !g_window->Visible()) return;
    g_window->SetCancelEnabled(false);
    g_window->ProcessMessages();
}

} // namespace kiln

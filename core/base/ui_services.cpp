#include "core/base/ui_services.h"

namespace kiln {

namespace {
// Installed once on the user-interface thread, which is the only one that uses it.
CUiServices* g_uiServices = nullptr;
} // namespace

void NSetUiServices(CUiServices* services) {
    g_uiServices = services;
}

void ProcessMessages() {
    if (g_uiServices) g_uiServices->ProcessMessages();
}

TCursor BeginWaitCursor() {
    return g_uiServices ? g_uiServices->BeginWaitCursor() : 0;
}

void EndWaitCursor(TCursor previous) {
    if (g_uiServices) g_uiServices->EndWaitCursor(previous);
}

} // namespace kiln

#include "core/base/clipboard_services.h"

namespace kiln {

namespace {
// Installed once on the user-interface thread, which is the only one that uses it.
CClipboardServices* g_clipboard = nullptr;
} // namespace

void NSetClipboardServices(CClipboardServices* services) {
    g_clipboard = services;
}

CClipboardServices* ClipboardServices() {
    return g_clipboard;
}

} // namespace kiln

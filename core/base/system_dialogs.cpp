/*
 * Forwards dialog requests to the one installed services object and cleans up what goes in and
 * comes out. The pointer and the default caption are shared by the functions here, and each dialog
 * checks the pointer first, giving its cancelled or empty answer when none is installed.
 */
#include "core/base/system_dialogs.h"

namespace kiln {

namespace {
// Set and read on the user-interface thread only.
std::wstring g_dialogTitle;
CSystemServices* g_services = nullptr;
} // namespace

void NSetSystemServices(CSystemServices* services) {
    g_services = services;
}

CSystemServices* SystemServices() {
    return g_services;
}

void SetDialogTitle(const std::wstring& title) {
    g_dialogTitle = title;
}

int ShowDialog(const std::wstring& caption, const std::wstring& text, int type, int buttons) {
    if (!g_services) return DA_None;
    const TDialogType icon = type >= DT_Information && type <= DT_Question ? TDialogType(type) : DT_None;
    const TDialogButton set = buttons >= DB_OK && buttons <= DB_RetryCancel ? TDialogButton(buttons) : DB_OK;
    // The overload without a caption passes an empty one, which picks the default title here.
    return g_services->MessageBox(caption.empty() ? g_dialogTitle : caption, text, icon, set);
}

int ShowDialog(const std::wstring& text, int type, int buttons) {
    return ShowDialog(std::wstring(), text, type, buttons);
}

bool ColorDialog(uint32_t, uint32_t* colour) {
    if (!g_services) return false;
    // Works on a copy, so a cancelled chooser leaves the caller's colour whole, including its top
    // byte.
    uint32_t chosen = *colour & 0xFFFFFF;
    if (!g_services->ChooseColor(&chosen)) return false;
    *colour = chosen & 0xFFFFFF;
    return true;
}

std::filesystem::path CFolderDialog::GetPath(const std::wstring& title) {
    if (!g_services) return {};
    const std::filesystem::path folder = g_services->ChooseFolder(title);
    return folder.empty() ? folder : folder / ""; // appending nothing adds the trailing separator
}

} // namespace kiln

/*
 * Finds the per-user data folder from the environment, then creates the settings tree in it. An
 * empty path carries the failure from one step to the next: no home gives no settings path, and
 * MakeSettingsFolders refuses that.
 */
#include "app/mainwindow/settings_folder.h"

#include "core/base/file_system.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace kiln {

namespace {

std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    // Without HOME, the password database entry of the real user id decides.
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? std::filesystem::path(user->pw_dir) : std::filesystem::path();
}

} // namespace

std::filesystem::path SettingsFolderPath() {
    std::filesystem::path data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) data = xdg;
    // The XDG rules ignore a relative path.
    if (!data.is_absolute()) {
        // An unset variable left data empty, which is not absolute either, so it lands here too.
        const std::filesystem::path home = HomeFolder();
        if (home.empty()) return {};
        data = home / ".local" / "share";
    }
    return data / "Tolvex++";
}

bool MakeSettingsFolders(const std::filesystem::path& settings, TSettingsFolders* folders) {
    if (settings.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(settings, error);
    // The error code only keeps create_directories from throwing; this check decides.
    if (!IsFolderExists(settings)) return false;
    folders->settings = settings;
    folders->templates = settings / "template";
    folders->autoSave = settings / "autosave";
    folders->autoSaveBackup = settings / "autosave_backup";
    folders->iccProfile = settings / "icc_profile";
    for (const auto* folder :
         {&folders->templates, &folders->autoSave, &folders->autoSaveBackup, &folders->iccProfile}) {
        if (!IsFolderExists(*folder)) NCreateDir(*folder);
    }
    return true;
}

} // namespace kiln

#pragma once
// The user's settings folder, "Tolvex++" under the XDG data folder, and the folders inside it
// that start-up makes: templates, auto-save data and its backups, ICC profiles.
#include <filesystem>

namespace kiln {

// $XDG_DATA_HOME/Tolvex++, or ~/.local/share/Tolvex++ when that is unset, empty or relative;
// empty when no home folder is known either.
std::filesystem::path SettingsFolderPath();

struct TSettingsFolders {
    std::filesystem::path settings;
    std::filesystem::path templates;
    std::filesystem::path autoSave;
    std::filesystem::path autoSaveBackup;
    std::filesystem::path iccProfile;
};

// Makes the settings folder (and the folders above it) and, inside it, "template", "autosave",
// "autosave_backup" and "icc_profile"; existing folders are left alone. False when the settings
// folder does not exist afterwards; a folder inside it that cannot be made fails later, where it
// is written.
bool MakeSettingsFolders(const std::filesystem::path& settings, TSettingsFolders* folders);

} // namespace kiln

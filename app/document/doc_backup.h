#pragma once
// Backups before a native document is overwritten: with AutoBackup on, the file about to be
// replaced (a ".wqm", or a ".wqd" with its ".wqdbin") is copied into the backup folder beside
// it under its name and the local time, name_YYYYMMDD-HHMM-SS.ext, the name cut short where the
// whole would pass the 255 bytes a file name may have. Backups are never pruned; two saves
// within one second share a name, and the later copy replaces the earlier.
#include <ctime>
#include <filesystem>
#include <string>

namespace kiln {

class CMainConfig;

// The time stamp of a backup name: year, month and day, "-", hour and minute, "-", second;
// every field but the year two digits.
std::wstring DayTimeFilename(const std::tm& local);

// Backs up the file at path, about to be written as ext (lower case, with its dot). False when
// backups are off, when there is no file yet, and when a copy failed, which the user is told
// (ChildStr 3) once; true otherwise, also for formats that are never backed up.
bool BackupAuto(const CMainConfig& config, const std::filesystem::path& path, const std::wstring& ext,
                const std::tm& local);

} // namespace kiln

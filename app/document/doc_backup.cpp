#include "app/document/doc_backup.h"

#include "app/document/doc_paths.h"
#include "app/i18n/message_tables.h"
#include "core/base/file_path.h"
#include "core/base/file_system.h"
#include "core/base/system_dialogs.h"
#include "core/control/main_config.h"

namespace kiln {

namespace {

// The longest file name the file systems take, in bytes.
constexpr size_t kMaxNameBytes = 255;

// The name's stem cut, a whole character at a time, until the stem and the longest suffix it
// takes fit in a file name: a long name still gets its backup.
std::wstring FittingStem(std::wstring stem, const std::wstring& longestSuffix) {
    while (!stem.empty() && PathTextBytes(stem + longestSuffix).size() > kMaxNameBytes) stem.pop_back();
    return stem;
}

std::wstring TwoDigits(int value) {
    return (value < 10 ? L"0" : L"") + std::to_wstring(value);
}

} // namespace

std::wstring DayTimeFilename(const std::tm& t) {
    return std::to_wstring(t.tm_year + 1900) + TwoDigits(t.tm_mon + 1) + TwoDigits(t.tm_mday) + L"-" +
           TwoDigits(t.tm_hour) + TwoDigits(t.tm_min) + L"-" + TwoDigits(t.tm_sec);
}

bool BackupAuto(const CMainConfig& config, const std::filesystem::path& path, const std::wstring& ext,
                const std::tm& local) {
    if (!config.AutoBackup) return false;
    if (!IsFileExists(path)) return false;
    const std::filesystem::path folder = path.parent_path() / WidePath(config.AutoBackupFolderName);
    // One level; a folder already there is fine, and one that cannot be made fails the copy.
    NCreateDir(folder);
    const std::wstring stamp = L"_" + DayTimeFilename(local);
    const std::wstring stem =
        FittingStem(FileNameWithoutExt(PathText(path)), stamp + (ext == L".wqd" ? L".wqdbin" : ext)) + stamp;
    const auto copy = [&](const std::filesystem::path& from, const wchar_t* copyExt) {
        if (NCopyFile(from, folder / WidePath(stem + copyExt))) return true;
        ShowDialog(ChildStr(3), DT_Warning, DB_OK);
        return false;
    };
    if (ext == L".wqm") return copy(path, L".wqm");
    if (ext == L".wqd") return copy(path, L".wqd") && copy(ChangeFileExt(path, ".wqdbin"), L".wqdbin");
    return true;
}

} // namespace kiln

#include "app/mainwindow/autosave/main_auto_save.h"

#include "app/document/document.h"
#include "app/i18n/message_tables.h"
#include "core/base/file_enum.h"
#include "core/base/file_path.h"
#include "core/base/file_seek.h"
#include "core/base/file_system.h"
#include "core/base/key_state.h"
#include "core/base/path_text.h"
#include "core/base/system_dialogs.h"
#include "core/base/temp_beside.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/manga_auto_save.h"
#include "core/fileio/wqd_open.h"
#include "core/fileio/wqm_open.h"
#include "core/fileio/wqm_save.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace kiln {

namespace {

// A slice takes no more than this: steps are parts of a layer block, and the next one starts only
// while it would still fit, judged by the longest step of the slice so far.
constexpr uint32_t kSliceBudgetMs = 100;
constexpr int kMsgAutoSaving = 50;
constexpr int kMsgAutoSaveDone = 51;
constexpr int kMsgAutoSaveDisabled = 52;
constexpr int kMsgRecover = 53;
constexpr int kMsgReadFailed = 34;

// A finished ".wqm" is never written in place: the next run replaces it by a rename. So a second
// name for it is a backup that later runs leave alone, made at once where a copy of a large page
// would hold the window for seconds; it takes the old backup's place by a rename. Where the file
// system has no hard links the backup is a copy, replaced only when whole and valid.
void BackupWQM(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::path staged = to;
    staged += ".link";
    std::error_code ec;
    std::filesystem::remove(staged, ec);
    std::filesystem::create_hard_link(from, staged, ec);
    if (!ec) {
        std::filesystem::rename(staged, to, ec);
        if (!ec) return;
        std::filesystem::remove(staged, ec);
    }
    CFileSeek in;
    CFileSeek out;
    if (!in.OpenRead(from) || !out.OpenWriteReplace(to)) return;
    std::vector<char> buffer(1 << 20);
    if (CFileSeek::ReadAndWrite(&out, &in, buffer.data(), int64_t(buffer.size()), int64_t(GetFileSize(from))))
        CommitCheckedWQM(out);
}

// The number a backup's name stands for; false for a name that is no whole number, or one
// beyond 64 bits.
bool BackupNumber(const std::filesystem::path& file, int64_t* number) {
    std::string name = file.filename().native();
    name.resize(name.size() - GetFileExt(file).native().size());
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data(), end, *number);
    return !name.empty() && error == std::errc() && stop == end;
}

// Backs up the finished ".wqm" of id into the folder, then removes the lowest-numbered backup
// while more than kAutoSaveBackups are there. Takes nothing of the main window's auto-save, so it
// may run on the thread that put the file in place while the window closes.
void BackupFinished(const std::filesystem::path& wqm, const std::filesystem::path& folder,
                    const std::string& id) {
    if (folder.empty()) return;
    BackupWQM(wqm, folder / (id + ".wqm"));
    CFileEnum files;
    files.ExtractAdd(".wqm");
    files.ListUp(folder, false);
    int count = 0;
    const std::filesystem::path* oldest = nullptr;
    int64_t lowest = 0;
    for (const std::filesystem::path& file : files.files) {
        int64_t number = 0;
        if (!BackupNumber(file, &number)) continue;
        ++count;
        if (!oldest || number < lowest) {
            oldest = &file;
            lowest = number;
        }
    }
    if (count > kAutoSaveBackups) NRemoveFile(*oldest);
}

std::unique_ptr<CMangaEngine> OpenAutoSavedPage(const MarletManager& pages, const std::filesystem::path& file,
                                                const CFontList* fonts) {
    std::unique_ptr<CMangaEngine> page = pages.CreateCore();
    if (!page) return nullptr;
    CWQDOpenInfo info;
    if (GetFileExt(file) == ".wqm")
        return OpenWQMProject(page.get(), file, fonts, &info, nullptr) ? std::move(page) : nullptr;
    const std::filesystem::path packer = ChangeFileExt(file, ".wqdbin");
    const bool read =
        IsFileExists(packer) &&
        OpenWQDProject(page.get(), file, packer, 0, int64_t(GetFileSize(packer)), fonts, &info, nullptr);
    return read ? std::move(page) : nullptr;
}

} // namespace

void CMainAutoSave::SetFolders(std::filesystem::path autoSave, std::filesystem::path backup) {
    m_autoSaveFolder = std::move(autoSave);
    m_backupFolder = std::move(backup);
}

void CMainAutoSave::Log(const std::wstring& line) const {
    if (m_log) m_log(line);
}

bool CMainAutoSave::PathsOf(const std::string& id, TAutoSavePaths* paths) const {
    if (m_autoSaveFolder.empty() || id.empty() || id == "." || id == ".." ||
        id.find('/') != std::string::npos)
        return false;
    const std::filesystem::path folder = m_autoSaveFolder / id;
    *paths = {folder / "auto_save.wqd", folder / "auto_save.wqdbin", folder / "auto_save_path.xml",
              folder / "auto_save.wqm"};
    return true;
}

TAutoSavePaths CMainAutoSave::AutoSavePath(const std::string& id) const {
    TAutoSavePaths paths;
    if (PathsOf(id, &paths)) NCreateDir(paths.wqd.parent_path());
    return paths;
}

void CMainAutoSave::AutoSave(const TAutoSaveGate& gate, CDocument* active, TTickSource clock) {
    if (!gate.enabled || !active || active->ButtonPressed()) return;
    for (const unsigned short key : {kSpaceKey, uint16_t(MK_Ctrl), uint16_t(MK_Shift), uint16_t(MK_Alt)})
        if (IsKeydown(key)) return;
    // Pixels lifted by a transform, a preview or a pending move would be missing from the copy.
    if (active->TransformMode() || active->FilterPreview() || active->MovePending()) return;
    if (active->Page().busy || gate.progressShown) return;
    AutoSave(*active, clock);
}

void CMainAutoSave::AutoSave(CDocument& document, TTickSource clock) {
    CMangaAutoSave& save = document.AutoSaveState();
    CMangaEngine* page = &document.Page();
    const CMangaUndo* history = &document.History();
    if (!save.NeedProcess(page, history)) return;
    const std::string id = document.AutoSaveId();
    const TAutoSavePaths paths = AutoSavePath(id);

    std::wstring steps;
    uint32_t used = 0;
    uint32_t longest = 0;
    uint32_t finish = 0;
    bool done = false;
    bool cancelled = false;
    bool logged = false;
    for (;;) {
        const int layer = save.NextLayer();
        const uint32_t start = clock();
        // Tiles go to snappy: the slice must stay short.
        const int result = save.Process(
            page, history, {paths.wqm, paths.pathXml, [this, id] { AutoSaveBackup(id); }}, false);
        const uint32_t took = clock() - start;
        if (result == AutoSaveStarted) {
            Log(L"[AutoSave] Begin...");
            break;
        }
        if (result == AutoSaveIdle) break;
        if (result == AutoSaveFailed) {
            cancelled = true;
            break;
        }
        if (result == AutoSaveFinished) {
            done = true;
            finish = took;
            break;
        }
        steps += std::to_wstring(layer) + L" : " + std::to_wstring(took) + L" [ms], ";
        logged = true;
        used += took;
        longest = std::max(longest, took);
        // Work the step left running off this thread is taken by the next tick; otherwise a
        // step starts only while one as long as the longest so far still fits the slice.
        if (save.Waiting() || used + longest > kSliceBudgetMs) break;
    }

    const std::wstring progress =
        std::to_wstring(save.LayerTime()) + L"/" + std::to_wstring(clock() - save.CycleStart()) + L" [ms]";
    std::wstring status = MainStr(kMsgAutoSaving) + L" " + progress;
    if (logged) Log(steps);
    if (done) {
        // The file is in place, the path file names it and the backup is made.
        Log(L"[AutoSave] Done - " + progress);
        status = MainStr(kMsgAutoSaveDone);
        Log(L"[AutoSave] Merge - " + std::to_wstring(finish) + L" [ms]");
        Log(L"");
    }
    if (cancelled) {
        // The last finished ".wqm" and its path file stay for recovery.
        Log(L"[AutoSave] Canceled");
        Log(L"");
        AutoSaveClean(id, false);
        ShowDialog(MainStr(kMsgAutoSaveDisabled), DT_Warning, DB_OK);
    }
    if ((logged || done) && m_status) m_status(status);
}

void CMainAutoSave::AutoSaveBackup(const std::string& id) const {
    TAutoSavePaths paths;
    if (PathsOf(id, &paths)) BackupFinished(paths.wqm, m_backupFolder, id);
}

void CMainAutoSave::AutoSaveClean(const std::string& id, bool whole) const {
    TAutoSavePaths paths;
    if (!PathsOf(id, &paths)) return;
    const std::filesystem::path folder = paths.wqd.parent_path();
    if (!IsFolderExists(folder)) return;
    NRemoveFile(paths.wqd);
    NRemoveFile(paths.wqdbin);
    if (!whole) return;
    NRemoveFile(paths.pathXml);
    NRemoveFile(paths.wqm);
    // What a write killed half-way left there.
    RemoveAbandonedTemporaries(folder);
    NRemoveDir(folder);
}

void CMainAutoSave::AutoSaveRecover(const MarletManager& pages, const CFontList* fonts,
                                    const TAdoptPage& adopt) const {
    if (m_autoSaveFolder.empty()) return;
    CFolderEnum folders;
    folders.ListUp(m_autoSaveFolder);
    for (const std::filesystem::path& folder : folders.folders) {
        const std::string id = folder.filename().native();
        TAutoSavePaths paths;
        if (!PathsOf(id, &paths)) continue;
        // A run that never finished names no document.
        if (!IsFileExists(paths.pathXml)) {
            AutoSaveClean(id, true);
            continue;
        }
        const std::wstring path = CMangaAutoSave::Fullpath(paths.pathXml);
        const int answer = ShowDialog(MainStr(kMsgRecover) + L"\n\n" + path, DT_Information, DB_YesNo);
        if (answer == DA_No) AutoSaveClean(id, true);
        if (answer != DA_Yes) continue;
        const std::filesystem::path file = IsFileExists(paths.wqm) ? paths.wqm : paths.wqd;
        std::unique_ptr<CMangaEngine> page = OpenAutoSavedPage(pages, file, fonts);
        // The folder stays: what may be the only copy of the work is not deleted for failing to
        // open now, and the next start offers it again.
        if (!page || !adopt || !adopt(std::move(page), id, path))
            ShowDialog(MainStr(kMsgReadFailed) + L"\n\n" + PathText(file), DT_Warning, DB_OK);
    }
}

} // namespace kiln

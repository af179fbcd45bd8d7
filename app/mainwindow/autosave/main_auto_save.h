#pragma once
// Auto-save and recovery of the main window. Each tick of the marching-ants timer gives the
// active document window a slice of at most 100 ms: its auto-save state decides whether a run is
// due and writes the page a part of a layer block per step into the window's folder under
// "autosave", and a finished run leaves a whole ".wqm", a file naming the document's own path and
// a copy in "autosave_backup", of which the five with the highest ids stay. At the first activation the
// folders a run that did not end cleanly left behind are offered for recovery.
//
// Everything runs on the user-interface thread; the clock is a parameter so that tests step it.
#include "core/base/tick.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace kiln {

class CDocument;
class CFontList;
class CMangaEngine;
class MarletManager;

// The files of one auto-save folder. Runs write the ".wqm" and the path file; the pair is what
// older versions wrote on the way, still read at recovery when no ".wqm" came of it.
struct TAutoSavePaths {
    std::filesystem::path wqd;
    std::filesystem::path wqdbin;
    std::filesystem::path pathXml;
    std::filesystem::path wqm;
};

// What postpones a slice besides the document window's own states.
struct TAutoSaveGate {
    // The AutoSave setting.
    bool enabled = false;
    // The progress window is up.
    bool progressShown = false;
};

// The backups that stay in "autosave_backup".
constexpr int kAutoSaveBackups = 5;

class CMainAutoSave {
public:
    using TTextSink = std::function<void(const std::wstring&)>;
    // Gives a recovered page a new document window, which takes the id and the path as title;
    // false when no window could take it.
    using TAdoptPage = std::function<bool(std::unique_ptr<CMangaEngine> page, const std::string& id,
                                          const std::wstring& path)>;

    void SetFolders(std::filesystem::path autoSave, std::filesystem::path backup);
    // Lines for the debug log, and the main window's info text (panel 0 of its status bar).
    void SetDebugLog(TTextSink log) { m_log = std::move(log); }
    void SetInfoStatus(TTextSink status) { m_status = std::move(status); }

    // The gate: runs the slice for the active document (null for none) unless the setting is off,
    // a pointer button is pressed, Space, Ctrl, Shift or Alt is held, the view holds a transform
    // or a filter preview, the page is busy or the progress window is up.
    void AutoSave(const TAutoSaveGate& gate, CDocument* active, TTickSource clock);
    // One slice for the document: steps while the next would still fit in 100 ms, until the run's
    // start, its end or a failure. A failure is reported once; auto-save then stays off for that window.
    void AutoSave(CDocument& document, TTickSource clock);

    // The files of an id's folder, which is made when missing.
    TAutoSavePaths AutoSavePath(const std::string& id) const;
    // Copies the id's finished ".wqm" into the backup folder, then removes the lowest-numbered
    // backup while more than kAutoSaveBackups are there. Names that are not numbers are left.
    // A finished run does the same on the thread that put its file in place, so that old copies
    // are freed off the window's thread.
    void AutoSaveBackup(const std::string& id) const;
    // Deletes the id's pair, with whole also its ".wqm" and path file and the folder.
    void AutoSaveClean(const std::string& id, bool whole) const;
    // Offers every folder under "autosave" that names its document; Yes reads the page and hands
    // it to adopt, No removes the folder. A folder that names no document is removed unasked;
    // one whose page cannot be read is kept and the failure shown.
    void AutoSaveRecover(const MarletManager& pages, const CFontList* fonts, const TAdoptPage& adopt) const;

private:
    void Log(const std::wstring& line) const;
    // The id's files, without making the folder; false for an id that names no folder of its own.
    bool PathsOf(const std::string& id, TAutoSavePaths* paths) const;

    std::filesystem::path m_autoSaveFolder;
    std::filesystem::path m_backupFolder;
    TTextSink m_log;
    TTextSink m_status;
};

} // namespace kiln

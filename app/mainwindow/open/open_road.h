#pragma once
// The open road. Every way a file reaches the program ends in OpenProject: the open dialog and the
// recent lists, drops, a path handed over by a second start, the command line and File > New's
// templates. The file is read by its extension into a new page, off the window's thread and with
// the progress window for a read that lasts, and only a page a reader made gets a document window,
// made by the document-window factory; a refused file leaves the program as it was and says why.
// The road keeps the recent files and folders (open_recent.cpp); its reads run as
// open_off_thread.cpp describes.
#include "app/document/doc_host.h"
#include "core/base/mru.h"
#include "core/base/progress.h"

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace kiln {

class CDocument;
class CFontList;
class CLockInfo;
class CMangaEngine;
class MarletManager;
struct CWQDOpenInfo;

// What the open road asks of the workspace: new document windows and the ones there are.
class CDocWindowFactory {
public:
    virtual ~CDocWindowFactory() = default;
    // A new document window, shown and active, its form created; null when it cannot be had.
    virtual CDocument* AddDocWindow() = 0;
    // The first view of a new window's page, after which the window counts as ready.
    virtual void SetChildViewSetting(CDocument* window) = 0;
    virtual std::vector<CDocument*> DocWindows() const = 0;
    // The active document window, null without one.
    virtual CDocument* ActiveDocWindow() const = 0;
};

class COpenRoad {
public:
    // Takes the lines the developer tools' debug log shows.
    using DebugLog = std::function<void(const std::wstring& line)>;
    // Opens a multi-page project in the project window; its answer is the open's.
    using ProjectOpener = std::function<bool(const std::wstring& path, bool remember)>;
    // Installs a brush script file in the brush panel.
    using BrushScriptInstaller = std::function<void(const std::wstring& path)>;

    // host: settings, relayout and the lock files; lock: whether opened documents are locked.
    // pages: the maker of the pages the readers fill.
    COpenRoad(CDocWindowFactory& windows, const TDocHost& host, CFontList& fonts, const CLockInfo& lock,
              const MarletManager& pages);

    void SetDebugLog(DebugLog log) { m_debugLog = std::move(log); }
    // Until the project window and the brush panel lend theirs, ".wqms" and ".bs" open nothing.
    void SetProjectOpener(ProjectOpener opener) { m_openProjectFile = std::move(opener); }
    void SetBrushScriptInstaller(BrushScriptInstaller installer) {
        m_installBrushScript = std::move(installer);
    }
    // What a menu command does when it has run; the recent entries run it as their commands.
    void SetAfterSelectMenu(std::function<void()> after) { m_afterSelectMenu = std::move(after); }
    // The window the open dialog belongs to; none in tests.
    void SetDialogParent(QWidget* parent) { m_dialogParent = parent; }

    // Reads the file by its extension into a new page, which only then gets a document window;
    // with remember the file enters the recent lists and LastOpenFile. False for every refusal,
    // cancel and failure (refusals and failures are told to the user, a Cancel in the progress
    // window is not) and for a brush script, which is installed instead. The last flag is
    // accepted and ignored. A file handed over while another is being read waits for that read
    // and answers false at once.
    bool OpenProject(const std::wstring& path, bool remember, bool second = false);
    // A new document window with a copy of a template document, titled "Untitled"; false, told to
    // the user, when the template cannot be read.
    bool OpenTemplate(const std::filesystem::path& path);
    // Files dropped on the main window, opened one after another.
    void OpenDroppedFiles(const std::vector<std::wstring>& paths);
    // A document window shows the document (a ".wqdbin" path names its ".wqd"); case-sensitive.
    bool AlreadyOpened(const std::wstring& path) const;
    // With the FontCaution setting on, lists the faces the page's text uses that are not
    // installed; LackFont only answers whether there is one.
    void FontCaution(const CMangaEngine& page);
    bool LackFont(const CMangaEngine& page) const;
    // The timings of one native open, to the debug log.
    void OpenWqmLog(const CWQDOpenInfo& record);
    // A reader runs off the window's thread: no other open starts and the program does not end.
    bool Reading() const { return m_reading; }

    // The recent files and folders (Config's "MRUFiles" and "MRUFolders").
    CMRU& RecentFiles() { return m_recentFiles; }
    CMRU& RecentFolders() { return m_recentFolders; }
    // The file to the top of the recent files, its folder to the top of the recent folders.
    void AddRecent(const std::wstring& path);
    // Entry index of a list: opened, the open dialog in it, the active document's save-as in it.
    bool OpenMRUFile(int index);
    bool OpenMRUFolder(int index);
    bool SaveMRUFolder(int index);
    bool OpenProjectDialog(const std::wstring& folder);
    // The open dialog's steps after OK: each file opened in turn; when the last one opened the
    // dialog's filter (counted from 0) becomes LastOpenIndex. Answers whether the last one opened.
    bool OpenChosenFiles(const std::vector<std::wstring>& files, int filterIndex);

private:
    // The roads of OpenProject, one per kind of file; each makes a window only for a page its
    // reader made whole, and answers whether it did.
    CDocument* NewChildWithPage(std::unique_ptr<CMangaEngine> page, const std::wstring& path);
    bool OpenNative(const std::wstring& path, bool remember);
    bool OpenNativePair(const std::wstring& xmlPath, const std::wstring& binaryPath, bool remember);
    bool OpenVectorFile(const std::wstring& path, bool remember);
    bool OpenPsdFile(const std::wstring& path, bool remember);
    bool OpenTiffFile(const std::wstring& path, bool remember);
    bool OpenPngFile(const std::wstring& path, bool remember);
    bool OpenBitmapFile(const std::wstring& path, bool remember);
    bool OpenAnyPicture(const std::wstring& path, const std::wstring& extension, bool remember);
    // A document window for a page a reader made, and the steps after every open; false when no
    // window could be had.
    bool OpenedPage(std::unique_ptr<CMangaEngine> page, const std::wstring& path, bool remember);
    // The same for a page of the program's own format, which then builds its levels in the
    // background, warns of missing fonts and tells how the read went.
    bool OpenedNativePage(std::unique_ptr<CMangaEngine> page, const CWQDOpenInfo& record,
                          const std::wstring& path, bool remember);
    // The step every successful open shares: first view, layout, recent lists.
    void AfterOpenProject(CDocument* window, const std::wstring& path, bool remember);
    // Runs read off the window's thread (open_off_thread.cpp); true only for a read that answered
    // true and was not cancelled, which m_openCancelled tells apart from a failure.
    bool ReadOffThread(const std::function<bool(TProgressCallback)>& read);
    std::vector<std::wstring> MissingFonts(const CMangaEngine& page) const;
    void AfterSelectMenu();

    CDocWindowFactory& m_windows;
    const TDocHost m_host;
    CFontList& m_fonts;
    const CLockInfo& m_lock;
    const MarletManager& m_pages;
    CMRU m_recentFiles;
    CMRU m_recentFolders;
    DebugLog m_debugLog;
    ProjectOpener m_openProjectFile;
    BrushScriptInstaller m_installBrushScript;
    std::function<void()> m_afterSelectMenu;
    QWidget* m_dialogParent = nullptr;
    // Owns the wait for a read that another one holds up.
    QObject m_retries;
    bool m_reading = false;
    bool m_openCancelled = false;
    // What the reader named as not supported in the file the open road failed on; empty when the
    // file is damaged.
    std::wstring m_openUnsupported;
};

} // namespace kiln

#pragma once
// The main window: the one frame window of the program, parent of every document window in its
// MDI area, owner of the program settings, the recent lists, the font list and the pen reader.
// Its menu commands act on the active document window; after every input event, edit command
// or undo step the update bits come back to FormUpdate, which refreshes panels and canvas in one
// fixed order. Its code is split by concern: start-up, its own settings and close, update bits and
// floating work, the keyboard shortcuts, auto-save and document locks, file commands, edit and
// view commands.
#include "app/docwindow/doc_host.h"
#include "app/docwindow/doc_window.h"
#include "app/docwindow/panels.h"
#include "app/docwindow/tool_window_config.h"
#include "app/i18n/message_owner.h"
#include "app/mainwindow/lock_info.h"
#include "app/mainwindow/main_auto_save.h"
#include "app/mainwindow/main_timers.h"
#include "app/settings/main_config.h"
#include "app/settings/tolvex_shortcut.h"
#include "app/toolpanels/panel_host.h"
#include "core/base/mru.h"
#include "core/base/progress.h"
#include "core/engine/font_list.h"
#include "core/image/image_tile.h"

#include <QMainWindow>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMainHook;
class CStatusPanels;
class TMDIChild;
class QMdiArea;
class TFormColorManagement;
class TFormNew;
class TFormProject;
class TFormShortcut;
class TToolWindow;

namespace kiln {
class CColorProfiles;
struct CWQDOpenInfo;
class CMangaEngine;
class CMangaSystem;
class CQtTablet;
class CToolPanelSet;
} // namespace kiln

class TMainForm : public QMainWindow,
                  public kiln::CDocHost,
                  public kiln::CPanelHost,
                  public kiln::MessageTableOwner<kiln::MainStr> {
    Q_OBJECT
public:
    // Makes the widget of a new document window; it must also be a CDocWindow.
    using DocWindowMaker = std::function<QWidget*(kiln::CDocHost& host)>;
    // Takes the lines the developer tools' debug log shows.
    using DebugLog = std::function<void(const std::wstring& line)>;
    // Opens a multi-page project in the project window; its answer is the open's.
    using ProjectOpener = std::function<bool(const std::wstring& path, bool remember)>;
    // Installs a brush script file in the brush panel.
    using BrushScriptInstaller = std::function<void(const std::wstring& path)>;

    // system: the view settings shared by every page, which the settings fill.
    explicit TMainForm(kiln::CMangaSystem* system, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The creation steps: settings folder and its folders, settings files and settings, recent
    // lists, cursors, pen reader, language. False when the settings folder cannot be made: the
    // user has been told, and the program ends.
    bool FormCreate();
    // Start-up done: the window lies on a display, input is taken.
    bool InputReady() const { return m_inputReady; }
    void SetInputReady() { m_inputReady = true; }

    void SetDocWindowMaker(DocWindowMaker maker) { m_makeDocWindow = std::move(maker); }
    void SetDebugLog(DebugLog log) { m_debugLog = std::move(log); }
    void PushDebugLog(const std::wstring& line) {
        if (m_debugLog) m_debugLog(line);
    }
    // Until the project window and the brush panel lend theirs, ".wqms" and ".bs" open nothing.
    void SetProjectOpener(ProjectOpener opener) { m_openProjectFile = std::move(opener); }
    void SetBrushScriptInstaller(BrushScriptInstaller installer) {
        m_installBrushScript = std::move(installer);
    }

    // The main window's own settings in folder "MainWindow" (place, size and state, mouse
    // coordinates, locking) and the shortcut file: read once at start, written once at close.
    void LoadConfig();
    void SaveConfig();
    // Whether opened documents get lock files, and the name written into them.
    kiln::CLockInfo& LockOptions() { return m_lock; }
    kiln::CTolvexShortcut& Shortcuts() { return m_shortcut; }
    // The tool windows; a panel registers itself here when it is built.
    kiln::TPanels& Panels() override { return m_panels; }
    // The tool bar, brush, colour and snap windows, made after the settings are read and
    // registered in the panel and settings tables; StartToolWindows chooses the brush tool and
    // the chosen brush once start-up is complete. Null before.
    void CreateToolWindows();
    void StartToolWindows();
    kiln::CToolPanelSet* ToolWindows() const { return m_toolWindows.get(); }
    // False while Tab has hidden the tool windows.
    bool PanelsShown() const { return m_panelsShown; }
    // The tool windows' settings writers, which the close runs; a window registers when built.
    kiln::TToolWindowConfigs& ToolWindowConfigs() { return m_toolConfigs; }

    // The active document window, or null; ACI only once it has its first view.
    kiln::CDocWindow* AC() const;
    kiln::CDocWindow* ACI() const;

    // CDocHost.
    void FormUpdate(int bits) override;
    void SetInfoStatus(const std::wstring& text) override;
    void SetHintStatus(const std::wstring& text) override;
    void EndFloatingLayerMove() override;
    void CancelFloatingLayerMove() override;
    kiln::CMainConfig& Config() override { return m_config; }
    kiln::TDocPlacementArea PlacementArea() const override;
    int DocumentWindowCount() const override;
    kiln::CTablet* Tablet() override;
    std::filesystem::path AutoSaveFolder() const override { return m_autoSaveFolder; }
    bool AutoSaveIdInUse(const std::string& id) const override;
    // CPanelHost.
    kiln::CDocHost& DocHost() override { return *this; }
    TMDIChild* ActiveChild() const override;
    kiln::TLayoutFrame LayoutFrame() const override;
    QWidget* MainWidget() override { return this; }

    // Ends an anchor drag, commits a floating layer move and asks about an open transform:
    // false when the user keeps the transform open, and the caller must not go on.
    bool EndFloating() override;
    bool EndTransforming();
    // Lays the active document window and the panels out again, after a document came or went.
    void RefreshAll();
    // After a menu command: the document forgets held keys and relays out; panels refresh.
    void AfterSelectMenu();

    // A new document window with a blank page.
    void CreateDocument(const kiln::TNewDocument& page);
    // A new document window, shown and active in the workspace, its form created; null when the
    // window cannot be had. RemoveDocWindow takes one away again.
    kiln::CDocWindow* AddDocWindow();
    void RemoveDocWindow(kiln::CDocWindow* document);
    // A new document window with a copy of a template document, titled "Untitled"; false, told
    // to the user, when the template cannot be read.
    bool OpenTemplate(const std::filesystem::path& path);

    // Opening files (open_project.cpp). Reads the file by its extension into a new page, which
    // only then gets a document window; with remember the file enters the recent lists and
    // LastOpenFile. False for every refusal, cancel and failure (refusals and failures are told to
    // the user, a Cancel in the progress window is not) and for a brush script, which is
    // installed instead. The last flag is accepted and ignored. A file handed over while another
    // is being read waits for that read and answers false at once.
    bool OpenProject(const std::wstring& path, bool remember, bool second = false);
    // The step every successful open shares: first view, layout, recent lists.
    void AfterOpenProject(kiln::CDocWindow* window, const std::wstring& path, bool remember);
    // A document window shows the document (a ".wqdbin" path names its ".wqd"); case-sensitive.
    bool AlreadyOpened(const std::wstring& path) const;
    // With the FontCaution setting on, lists the faces the page's text uses that are not
    // installed; LackFont only answers whether there is one.
    void FontCaution(const kiln::CMangaEngine& page);
    bool LackFont(const kiln::CMangaEngine& page) const;
    // The timings of one native open, to the debug log.
    void OpenWqmLog(const kiln::CWQDOpenInfo& record);
    // Files dropped on the main window, opened one after another.
    void OpenDroppedFiles(const std::vector<std::wstring>& paths);
    // A second start's hand-over message; another data word opens nothing, an empty path only
    // brings the main window forward.
    void WMCOPYDATA(const QByteArray& message);
    void AddRecent(const std::wstring& path) override;
    // A double click on the empty workspace: the open dialog in the last opened file's folder.
    void FormDblClick();

    // Input from outside the document window (main_form_input.cpp). Every tool window hands
    // its key presses and releases here, so that tool keys act on the active document.
    void OnWheneverKeydown(uint16_t key);
    void OnWheneverKeyup(uint16_t key);
    // The program lost the focus: a floating move is committed and the document forgets its
    // held buttons, keys and stroke. Back from minimised: the pen reader reopens and the
    // document forgets them too.
    void AppDeactivate();
    void AppRestore();
    // Reopens the pen reader with the TabletMode and TabletHQ settings; false without one or
    // while a stroke is drawn.
    bool ResetTablet();

    // Recent files and folders (open_recent.cpp) and the open dialog.
    bool OpenMRUFile(int index);
    bool OpenMRUFolder(int index);
    bool SaveMRUFolder(int index);
    bool OpenProjectDialog(const std::wstring& folder);
    // The open dialog's steps after OK: each file opened in turn; when the last one opened the
    // filter index becomes LastOpenIndex. Answers whether the last one opened.
    bool OpenChosenFiles(const std::vector<std::wstring>& files, int filterIndex);
    // The new-document dialog of File > New, made when first asked for.
    TFormNew& FormNew();
    // The lowest top a tool window may take: below the main window's caption and menu bar.
    int MaxTop(int y) const;
    // The project window, made when first asked for, and a ".wqms" opened into it; false, told
    // to the user, when the file cannot be read or the user declines to drop missing pages.
    TFormProject& FormProject();
    bool OpenProjectWindow(const std::wstring& path);
    bool ProjectPageIncluded(const std::wstring& path) const override;
    void UpdateProjectThumb(const std::wstring& path) override;
    // The colour-management dialog of View > Color Management Settings.
    TFormColorManagement& FormColorManagement();
    // The first view of a new window, which then counts as ready.
    void SetChildViewSetting(kiln::CDocWindow* window);
    // One undo (0) or redo (1) step on the active document.
    void UndoRedo(int mode);

    // The lock file of a document path: taken when locking is on, after an open or a save;
    // released when locking is on, when its window closes or before it is saved elsewhere.
    void LockAdd(const std::wstring& path);
    void LockRelease(const std::wstring& path);
    // The timers run from the end of start-up until the close; WatchTick is the watch timer's
    // tick at a given time.
    void StartTimers();
    void WatchTick(uint64_t now);
    // Both panels of the status bar empty.
    void ClearStatus();
    // Auto-save's slice for the active document window, run by the marching-ants timer after
    // each drawn phase; clock is NTick in the program.
    void AutoSave(kiln::TTickSource clock);
    // Deletes a document window's auto-save pair, with removeFolder the whole folder.
    void AutoSaveClean(const std::string& id, bool removeFolder);
    // Offers what a run that did not end cleanly left in the auto-save folder, once, at the
    // first activation after a file named on the command line was opened.
    void AutoSaveRecover();

    const std::filesystem::path& SettingsFolder() const { return m_settingsFolder; }
    const std::filesystem::path& TemplateFolder() const { return m_templateFolder; }
    const std::filesystem::path& AutoSaveBackupFolder() const { return m_autoSaveBackupFolder; }
    const std::filesystem::path& IccProfileFolder() const { return m_iccProfileFolder; }
    kiln::CMRU& RecentFiles() { return m_recentFiles; }
    kiln::CMRU& RecentFolders() { return m_recentFolders; }
    kiln::CFontList& FontList() { return m_fontList; }
    QMdiArea* MDIClient() const { return m_mdi; }
    CStatusPanels* StatusPanels() const { return m_statusBar; }

public slots:
    void ActionFileNewExecute();
    void ActionFileSaveExecute();
    void ActionFileSaveAsExecute();
    void ActionFileOpenExecute();
    void ActionFileCloseExecute();
    void ActionFileQuitExecute();
    void ActionFileShortcutExecute();
    void ActionEditUndoExecute();
    void ActionEditRedoExecute();
    void ActionViewZoomInExecute();
    void ActionViewZoomOutExecute();
    void ActionViewFitExecute();
    void ActionViewConst12Execute();
    void ActionViewConst25Execute();
    void ActionViewConst33Execute();
    void ActionViewConst50Execute();
    void ActionViewConst66Execute();
    void ActionViewConst100Execute();
    void ActionViewConst150Execute();
    void ActionViewConst200Execute();
    void ActionViewConst300Execute();
    void ActionViewCMSSettingsExecute();
    void ActionHelpFolderExecute();
    void ActionWindowInitExecute();
    // The Tool menu: one tool bar button each.
    void ActionToolBrushExecute();
    void ActionToolEraserExecute();
    void ActionToolDotExecute();
    void ActionToolStampExecute();
    void ActionToolFillRectExecute();
    void ActionToolFillEllipseExecute();
    void ActionToolFillPolygonExecute();
    void ActionToolLineExecute();
    void ActionToolFrameExecute();
    void ActionToolFrameRectExecute();
    void ActionToolObjectExecute();
    void ActionToolDivideExecute();
    void ActionToolBucketExecute();
    void ActionToolGradExecute();
    void ActionToolTextExecute();
    void ActionToolMoveExecute();
    void ActionToolSelectRectExecute();
    void ActionToolSelectEllipseExecute();
    void ActionToolSelectPolygonExecute();
    void ActionToolSelectLassoExecute();
    void ActionToolSelectMagicExecute();
    void ActionToolSelectPenExecute();
    void ActionToolSpoitExecute();
    void ActionToolRulerExecute();
    void ActionToolHandMoveExecute();
    void ActionToolHandRotExecute();
    // The Window menu's toggles, Tab and its settings.
    void ActionWindowBrushExecute();
    void ActionWindowColorExecute();
    void ActionWindowTabExecute();
    void ActionWindowTabSettingsExecute();
    // The Color menu.
    void ActionColorInitExecute();
    void ActionColorSwapExecute();
    void ActionColorForeBgExecute();
    void ActionColorTransExecute();
    void ActionColorToggleExecute();
    void ActionColorBarExecute();
    void ActionColorWheelExecute();
    // Help > Developer > Debug WM: the trace of pen, touch and button input.
    void HelpDevDebugWMItemClick();
    // The timers' ticks (main_form_timers.cpp): the watch timer, the edge scroll during drags and
    // the marching ants with auto-save after them.
    void TimerWatchTimer();
    void TimerTabletTimer();
    void TimerAntTimer();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void CreateKeyActions();
    // Writes each command's key beside its menu entry, as the key actions now carry them.
    void ShowMenuKeys();
    // Every document window's close question; false when one keeps its window open.
    bool CloseQueryDocuments();
    void FormClose();
    void StopTimers();
    void CreateTimers();
    // The recent files and folders items of the File menu to their routines.
    void BindRecentItems();
    // Every panel for a new active document window, or for none.
    void RefreshForActiveWindow(kiln::CDocWindow* window);
    // A recovered page in a new document window.
    bool AdoptRecoveredPage(std::unique_ptr<kiln::CMangaEngine> page, const std::string& id,
                            const std::wstring& path);
    std::filesystem::path ShortcutPath() const { return m_settingsFolder / "shortcut.xml"; }
    bool MakeSettingsFolders();
    void OpenSettingsFiles();
    void PlaceOnScreen();
    void ZoomTo(double zoom);
    void SelectTool(int index);
    void ColorOperation(int op);
    void ColorPickerType(int type);
    void TogglePanel(TToolWindow* panel);
    // Ticks of the Window menu's toggles and the Tab entry's caption, as it opens.
    void WindowItemClick();
    // The roads of OpenProject, one per kind of file; each makes a window only for a page its
    // reader made whole, and answers whether it did.
    kiln::CDocWindow* NewChildWithPage(std::unique_ptr<kiln::CMangaEngine> page, const std::wstring& path);
    bool OpenNative(const std::wstring& path, bool remember);
    bool OpenNativePair(const std::wstring& xmlPath, const std::wstring& binaryPath, bool remember);
    bool OpenVectorFile(const std::wstring& path, bool remember);
    bool OpenPsdFile(const std::wstring& path, bool remember);
    bool OpenTiffFile(const std::wstring& path, bool remember);
    bool OpenPngFile(const std::wstring& path, bool remember);
    bool OpenBitmapFile(const std::wstring& path, bool remember);
    bool OpenAnyPicture(const std::wstring& path, const std::wstring& extension, bool remember);
    // A document window for a page a picture reader made.
    bool OpenedPage(std::unique_ptr<kiln::CMangaEngine> page, const std::wstring& path, bool remember);
    // Runs read off the window's thread, with the progress window for a read that lasts (see
    // open_off_thread.cpp); true only for a read that answered true and was not cancelled, which
    // m_openCancelled tells apart from a failure.
    bool ReadOffThread(const std::function<bool(kiln::TProgressCallback)>& read);
    std::vector<std::wstring> MissingFonts(const kiln::CMangaEngine& page) const;
    // Keys reach the active document, unless the layer panel shows a layer over it.
    bool KeysReachDocument() const;

    kiln::CMangaSystem* m_system;
    kiln::CMRU m_recentFiles;
    kiln::CMRU m_recentFolders;
    kiln::CFontList m_fontList;
    kiln::CMainConfig m_config;
    std::unique_ptr<kiln::CQtTablet> m_tablet;
    std::filesystem::path m_settingsFolder;
    std::filesystem::path m_templateFolder;
    std::filesystem::path m_autoSaveFolder;
    std::filesystem::path m_autoSaveBackupFolder;
    std::filesystem::path m_iccProfileFolder;
    bool m_inputReady = false;
    QMdiArea* m_mdi = nullptr;
    CStatusPanels* m_statusBar = nullptr;
    kiln::TPanels m_panels;
    DocWindowMaker m_makeDocWindow;
    kiln::CTolvexShortcut m_shortcut;
    // Made when first opened; it then keeps its category between openings.
    TFormShortcut* m_formShortcut = nullptr;
    // The profiles the new-document dialog offers, listed when it is made.
    std::unique_ptr<kiln::CColorProfiles> m_profiles;
    TFormNew* m_formNew = nullptr;
    std::unique_ptr<kiln::CToolWindowConfig> m_formNewConfig;
    TFormProject* m_formProject = nullptr;
    std::unique_ptr<kiln::CToolWindowConfig> m_formProjectConfig;
    TFormColorManagement* m_formColorManagement = nullptr;
    kiln::TToolWindowConfigs m_toolConfigs;
    std::unique_ptr<kiln::CToolPanelSet> m_toolWindows;
    bool m_panelsShown = true;
    kiln::CLockInfo m_lock;
    kiln::CMainAutoSave m_autoSave;
    DebugLog m_debugLog;
    CMainHook* m_hook = nullptr;
    kiln::CWatchTimer m_watchTimer;
    kiln::CAntsTimer m_antsTimer;
    ProjectOpener m_openProjectFile;
    BrushScriptInstaller m_installBrushScript;
    // A reader runs off the window's thread: no other open starts and the program does not end.
    bool m_reading = false;
    bool m_openCancelled = false;
    // What the reader named as not supported in the file the open road failed on; empty when
    // the file is damaged.
    std::wstring m_openUnsupported;
};

// The main window of the run, set while it exists.
extern TMainForm* MainForm;

// Completes start-up once every window exists: checks that the main window lies on a display and
// lets input reach the documents.
class TFormLast {
public:
    static void FormCreate(TMainForm& main);
};

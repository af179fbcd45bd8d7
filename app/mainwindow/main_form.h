#pragma once
// The main window: the frame of the program. It holds the MDI area of document windows, the status
// bar, the three timers and what every document window asks of it (CDocHost), and owns the
// settings, the pen reader, the open road, the menu commands and the dialogs. After every input
// event, edit command or undo step the update bits come back to FormUpdate, which refreshes panels
// and canvas in one fixed order. Its code is split by concern: start-up, its own settings and
// close, update bits and floating work, input from outside the document windows, auto-save and
// document locks, timers.
#include "app/docwindow/doc_host.h"
#include "app/docwindow/doc_window.h"
#include "app/docwindow/input_router.h"
#include "app/docwindow/panels.h"
#include "app/docwindow/tool_window_config.h"
#include "app/i18n/message_owner.h"
#include "app/mainwindow/lock_info.h"
#include "app/mainwindow/main_auto_save.h"
#include "app/mainwindow/main_timers.h"
#include "app/mainwindow/open_road.h"
#include "app/mainwindow/settings_folder.h"
#include "app/settings/main_config.h"
#include "app/settings/tolvex_shortcut.h"
#include "app/toolpanels/panel_host.h"
#include "core/engine/font_list.h"

#include <QMainWindow>

class CMainHook;
class CStatusPanels;
class QMdiArea;

namespace kiln {
class CMainCommands;
class CMainDialogs;
class CMangaSystem;
class CQtTablet;
class CToolPanelSet;
struct TNewDocument;
} // namespace kiln

class TMainForm : public QMainWindow,
                  public kiln::CDocHost,
                  public kiln::CPanelHost,
                  public kiln::CDocWindowFactory,
                  public kiln::MessageTableOwner<kiln::MainStr> {
    Q_OBJECT
public:
    // Makes the widget of a new document window; it must also be a CDocWindow.
    using DocWindowMaker = std::function<QWidget*(kiln::CDocHost& host)>;
    // system: the view settings shared by every page, which the settings fill.
    explicit TMainForm(kiln::CMangaSystem* system, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The creation steps: settings folder and its folders, settings files and settings, recent
    // lists, cursors, pen reader, language, tool windows. False when the settings folder cannot
    // be made: the user has been told, and the program ends.
    bool FormCreate();
    // Start-up done: the window lies on a display, input is taken.
    bool InputReady() const { return m_inputReady; }
    void SetInputReady() { m_inputReady = true; }
    void SetDocWindowMaker(DocWindowMaker maker) { m_makeDocWindow = std::move(maker); }
    // The lines the developer tools' debug log shows.
    void SetDebugLog(std::function<void(const std::wstring&)> log) { m_debugLog = std::move(log); }
    void PushDebugLog(const std::wstring& line);

    // The main window's own settings in folder "MainWindow" and the shortcut file: read once at
    // start, written once at close.
    void LoadConfig();
    void SaveConfig();
    kiln::CLockInfo& LockOptions() { return m_lock; }
    kiln::CTolvexShortcut& Shortcuts() { return m_shortcut; }
    const kiln::TSettingsFolders& Folders() const { return m_folders; }
    kiln::CFontList& FontList() { return m_fontList; }
    kiln::COpenRoad& OpenRoad() { return m_openRoad; }
    kiln::CMainCommands& Commands() { return *m_commands; }
    kiln::CMainDialogs& Dialogs() { return *m_dialogs; }
    CMainHook& Hook() const { return *m_hook; }
    QMdiArea* MDIClient() const { return m_mdi; }
    CStatusPanels* StatusPanels() const { return m_statusBar; }
    // The tool bar, brush, colour and snap windows, made by FormCreate and started once start-up
    // is complete; null before. Each window registers its settings writer for the close.
    void StartToolWindows();
    kiln::CToolPanelSet* ToolWindows() const { return m_toolWindows.get(); }
    kiln::TToolWindowConfigs& ToolWindowConfigs() { return m_toolConfigs; }

    // The active document window, or null; ACI only once it has its first view.
    kiln::CDocWindow* AC() const;
    kiln::CDocWindow* ACI() const;
    // A new document window with a blank page; none when the page cannot be had.
    void CreateDocument(const kiln::TNewDocument& page);
    void RemoveDocWindow(kiln::CDocWindow* document);
    // Asks about an open transform: false when the user keeps it open.
    bool EndTransforming();
    // After a menu command: the document forgets held keys and relays out; panels refresh.
    void AfterSelectMenu();
    // The lowest top a tool window may take: below the main window's caption and menu bar.
    int MaxTop(int y) const;

    // A second start's hand-over message; another data word opens nothing, an empty path only
    // brings the main window forward.
    void WMCOPYDATA(const QByteArray& message);
    // A double click on the empty workspace: the open dialog in the last opened file's folder.
    void FormDblClick();
    // The program lost the focus, or came back from minimised: the document forgets held buttons,
    // keys and strokes (a floating move committed first, or the pen reader reopened).
    void AppDeactivate();
    void AppRestore();
    // Reopens the pen reader with the TabletMode and TabletHQ settings; false without one or
    // while a stroke is drawn.
    bool ResetTablet();

    // The timers run from the end of start-up until the close (main_form_timers.cpp).
    void StartTimers();
    void WatchTick(uint64_t now);
    void TimerWatchTimer();
    void TimerTabletTimer();
    void TimerAntTimer();
    // Auto-save's slice for the active document window after each drawn ants phase.
    void AutoSave(kiln::TTickSource clock);
    // Offers what a run that did not end cleanly left in the auto-save folder.
    void AutoSaveRecover();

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
    std::filesystem::path AutoSaveFolder() const override { return m_folders.autoSave; }
    bool AutoSaveIdInUse(const std::string& id) const override;
    kiln::CInputRouter& Input() override { return m_input; }
    const std::filesystem::path& SettingsFolder() const override { return m_folders.settings; }
    void RefreshAll() override;
    void LockRelease(const std::wstring& path) override;
    void LockAdd(const std::wstring& path) override;
    void AddRecent(const std::wstring& path) override { m_openRoad.AddRecent(path); }
    void AutoSaveClean(const std::string& id, bool removeFolder) override;
    bool ProjectPageIncluded(const std::wstring& path) const override;
    void UpdateProjectThumb(const std::wstring& path) override;
    bool SaveWQMFast() const override { return false; }
    kiln::CSaveOptionDialogs& SaveOptionDialogs() override;
    // CPanelHost.
    kiln::CDocHost& DocHost() override { return *this; }
    TMDIChild* ActiveChild() const override;
    bool EndFloating() override;
    kiln::TLayoutFrame LayoutFrame() const override;
    kiln::TPanels& Panels() override { return m_panels; }
    QWidget* MainWidget() override { return this; }
    // CDocWindowFactory.
    kiln::CDocWindow* AddDocWindow() override;
    void SetChildViewSetting(kiln::CDocWindow* window) override;
    std::vector<kiln::CDocWindow*> DocWindows() const override;
    kiln::CDocWindow* ActiveDocWindow() const override { return AC(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool MakeSettingsFolders();
    void PlaceOnScreen();
    void CreateToolWindows();
    void CreateTimers();
    void StopTimers();
    // Every document window's close question; false when one keeps its window open.
    bool CloseQueryDocuments();
    void FormClose();
    // Every panel for a new active document window, or for none.
    void RefreshForActiveWindow(kiln::CDocWindow* window);
    bool AdoptRecoveredPage(std::unique_ptr<kiln::CMangaEngine> page, const std::string& id,
                            const std::wstring& path);

    kiln::CMangaSystem* m_system;
    kiln::CFontList m_fontList;
    kiln::CMainConfig m_config;
    kiln::TSettingsFolders m_folders;
    std::unique_ptr<kiln::CQtTablet> m_tablet;
    bool m_inputReady = false;
    QMdiArea* m_mdi = nullptr;
    CStatusPanels* m_statusBar = nullptr;
    kiln::TPanels m_panels;
    kiln::CInputRouter m_input{*this, m_panels};
    kiln::TToolWindowConfigs m_toolConfigs;
    DocWindowMaker m_makeDocWindow;
    std::function<void(const std::wstring&)> m_debugLog;
    kiln::CTolvexShortcut m_shortcut;
    kiln::CLockInfo m_lock;
    kiln::COpenRoad m_openRoad{*this, *this, m_fontList, m_lock};
    std::unique_ptr<kiln::CMainDialogs> m_dialogs;
    std::unique_ptr<kiln::CMainCommands> m_commands;
    std::unique_ptr<kiln::CToolPanelSet> m_toolWindows;
    kiln::CMainAutoSave m_autoSave;
    CMainHook* m_hook = nullptr;
    kiln::CWatchTimer m_watchTimer;
    kiln::CAntsTimer m_antsTimer;
};

// Completes start-up once every window exists: checks that the main window lies on a display and
// lets input reach the documents.
class TFormLast {
public:
    static void FormCreate(TMainForm& main);
};

#pragma once
// The main window, the frame of the program: the workspace of document windows, the status bar,
// the timers and what document windows ask of it (CDocHost). It owns the settings, the pen reader,
// the open road, the commands and the dialogs. Update bits come back to FormUpdate.
#include "app/document/debug_log.h"
#include "app/document/document.h"
#include "app/document/drawing_state.h"
#include "app/document/input_router.h"
#include "app/document/tool_window_config.h"
#include "app/i18n/message_owner.h"
#include "app/mainwindow/main_auto_save.h"
#include "app/mainwindow/main_workspace.h"
#include "app/mainwindow/settings_folder.h"
#include "app/settings/tolvex_shortcut.h"
#include "app/toolpanels/panel_host.h"
#include "core/control/main_config.h"
#include "core/engine/font_list.h"
#include "core/fileio/lock_info.h"

#include <QMainWindow>
#include <QMdiArea>

class CMainHook;
class TFormLayer;
class TFormObject;
class TFormObjectText;
class CStatusPanels;

namespace kiln {
class CMainCommands;
class CMainDialogs;
class CMainTicks;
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
    explicit TMainForm(kiln::CMangaSystem* system, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Settings folder, settings, recent lists, cursors, pen reader, language and tool windows;
    // false, told to the user, when the settings folder cannot be made.
    bool FormCreate();
    // The window goes: the pen reader is dropped first, closing its device, and no document
    // window keeps it. Nothing is written; the close wrote the settings.
    void FormDestroy();
    bool InputReady() const { return m_inputReady; }
    void SetInputReady() { m_inputReady = true; }
    // The debug log shows and takes its lines into log.
    void SetDebugLog(kiln::CDebugLog::TSink log) { m_debugLog.Show(std::move(log)); }
    void PushDebugLog(const std::wstring& line) const { m_debugLog.PushString(line); }

    // Its own settings ("MainWindow") and the shortcut file, read at start and written at close.
    void LoadConfig();
    void SaveConfig();
    kiln::CLockInfo& LockOptions() { return m_lock; }
    kiln::CTolvexShortcut& Shortcuts() { return m_shortcut; }
    const kiln::TSettingsFolders& Folders() const { return m_folders; }
    kiln::COpenRoad& OpenRoad() { return m_openRoad; }
    kiln::CMainCommands& Commands() { return *m_commands; }
    kiln::CMainDialogs& Dialogs() { return *m_dialogs; }
    CMainHook& Hook() const { return *m_hook; }
    kiln::CMainWorkspace& Workspace() { return m_workspace; }
    const kiln::CFontList& FontList() const { return m_fontList; }
    CStatusPanels* StatusPanels() const { return m_statusBar; }
    // The tool windows (null before FormCreate), started once start-up is complete.
    void StartToolWindows();
    kiln::CToolPanelSet* ToolWindows() const { return m_toolWindows.get(); }
    kiln::TToolWindowConfigs& ToolWindowConfigs() { return m_toolConfigs; }

    // The active document window, or null; ACI only once it has its first view.
    kiln::CDocument* AC() const override { return m_workspace.ActiveDocWindow(); }
    kiln::CDebugLog& DebugLog() override { return m_debugLog; }
    kiln::CDocument* ACI() const;
    // The active document window, or null.
    TMDIChild* ActiveChild() const { return m_workspace.ActiveChild(); }
    // After a menu command: the document forgets held keys and relays out; panels refresh.
    void AfterSelectMenu();

    // A second start's hand-over; a double click on the empty workspace (the open dialog).
    void WMCOPYDATA(const QByteArray& message);
    void FormDblClick();
    kiln::CMainTicks& Ticks() { return *m_ticks; }
    const kiln::TDrawingState& Drawing() const { return m_drawing; }
    // Auto-save's slice after each drawn ants phase; what a run that crashed left behind.
    void AutoSave(kiln::TTickSource clock);
    void AutoSaveRecover();
    // The document the command line names, opened at the first activation.
    void SetStartupFile(std::wstring file) { m_startupFile = std::move(file); }

    // CDocHost.
    void FormUpdate(int bits) override;
    void SetInfoStatus(const std::wstring& text) override;
    void SetHintStatus(const std::wstring& text) override;
    void ShowNotice(const std::wstring& text) override;
    void EndFloatingLayerMove() override;
    void CancelFloatingLayerMove() override;
    void UpdateIriNuki() override;
    kiln::CMainConfig& Config() override { return m_config; }
    kiln::TDocPlacementArea PlacementArea() const override;
    int DocumentWindowCount() const override { return m_workspace.Count(); }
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
    bool SaveWQMFast() const override;
    kiln::CSaveOptionDialogs& SaveOptionDialogs() override;
    kiln::CPanelDivisionDialog* PanelDivisionDialog() override;
    kiln::CLayerFileImport* LayerFileImport() override;
    // CPanelHost.
    kiln::CDocHost& DocHost() override { return *this; }
    bool EndFloating() override;
    kiln::TLayoutFrame LayoutFrame() const override;
    kiln::TPanels& Panels() override { return m_panels; }
    QWidget* MainWidget() override { return this; }
    QWidget* ActiveDocumentWidget() const override;
    bool RunCommand(std::string_view id) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool MakeSettingsFolders();
    // Whether the command's menu entry would be enabled now; a refused command beeps.
    bool CommandMayRun(std::string_view id);
    void PlaceOnScreen();
    void CreateToolWindows();
    // Every document window's close question; false when one keeps its window open. Their
    // recovery copies go only when all of them agreed.
    bool CloseQueryDocuments();
    void FormClose();
    // The first activation: every window's captions, then the command line's document and the
    // recovery of what a run that did not end left behind.
    void FormActivate();

    kiln::CMangaSystem* m_system;
    // What the panels, commands, dialogs and document windows share, handed to each as it is made.
    const kiln::TDrawingState m_drawing;
    kiln::CFontList m_fontList;
    kiln::CMainConfig m_config;
    kiln::TSettingsFolders m_folders;
    std::unique_ptr<kiln::CQtTablet> m_tablet;
    bool m_inputReady = false;
    bool m_firstActivate = true;
    std::wstring m_startupFile;
    QMdiArea* m_mdi = new QMdiArea(this);
    kiln::CMainWorkspace m_workspace{m_mdi, *this, m_system};
    CStatusPanels* m_statusBar = nullptr;
    kiln::TPanels m_panels;
    kiln::CInputRouter m_input{*this, m_panels, m_drawing};
    kiln::TToolWindowConfigs m_toolConfigs;
    kiln::CDebugLog m_debugLog;
    kiln::CTolvexShortcut m_shortcut;
    kiln::CLockInfo m_lock;
    kiln::COpenRoad m_openRoad{m_workspace, *this, m_fontList, m_lock, m_drawing.pages};
    std::unique_ptr<kiln::CMainDialogs> m_dialogs;
    std::unique_ptr<kiln::CMainCommands> m_commands;
    std::unique_ptr<kiln::CToolPanelSet> m_toolWindows;
    std::unique_ptr<TFormLayer> m_layerWindow;
    std::unique_ptr<TFormObject> m_objectWindow;
    // The text style dialog the layer and object panels share.
    std::unique_ptr<TFormObjectText> m_textDialog;
    kiln::CMainAutoSave m_autoSave;
    CMainHook* m_hook = nullptr;
    std::unique_ptr<kiln::CMainTicks> m_ticks;
};

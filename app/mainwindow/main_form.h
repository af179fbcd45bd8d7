#pragma once
// The main window, the frame of the program: the workspace of document windows, the status bar,
// the timers. It owns the settings, the pen reader, the open road, the commands, the dialogs and
// what document windows ask of it (CMainDocServices). Update bits come back to FormUpdate.
#include "app/document/debug_log.h"
#include "app/document/document.h"
#include "app/document/drawing_state.h"
#include "app/document/input_router.h"
#include "app/document/tool_window_config.h"
#include "app/i18n/message_owner.h"
#include "app/mainwindow/autosave/main_auto_save.h"
#include "app/mainwindow/main_doc_services.h"
#include "app/mainwindow/main_tool_windows.h"
#include "app/mainwindow/main_workspace.h"
#include "app/mainwindow/rest_of_start.h"
#include "app/mainwindow/settings_folder.h"
#include "app/settings/tolvex_shortcut.h"
#include "core/control/main_config.h"
#include "core/engine/font_list.h"
#include "core/fileio/lock_info.h"

#include <QMainWindow>
#include <QMdiArea>

class CMainHook;
class CStatusPanels;

namespace kiln {
class CMainCommands;
class CMainDialogs;
class CMainTicks;
class CQtTablet;
} // namespace kiln

class TMainForm : public QMainWindow, public kiln::MessageTableOwner<kiln::MainStr> {
    Q_OBJECT
public:
    explicit TMainForm(kiln::CMangaSystem* system, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Settings folder, settings, recent lists, cursors, pen reader and language; false, told to
    // the user, when the settings folder cannot be made.
    bool ReadSettings();
    // ReadSettings, then the tool windows.
    bool FormCreate();
    // The start: the tool windows, TFormLast and the first activation wait for this window's first
    // paint, or for whatever needs them sooner (RestOfStart).
    void FinishStartAfterFirstPaint();
    kiln::CRestOfStart& RestOfStart() { return m_restOfStart; }
    // The window goes: the pen reader is dropped first, closing its device, and no document
    // window keeps it. Nothing is written; the close wrote the settings.
    void FormDestroy();
    bool InputReady() const { return m_inputReady; }
    void SetInputReady() { m_inputReady = true; }

    // Its own settings ("MainWindow") and the shortcut file, read at start and written at close.
    void LoadConfig();
    void SaveConfig();
    // The placement of a first start: at the top left of the screen's available area, filling it
    // with the window's frame (as far as the window manager has told it).
    void PlaceOnScreen();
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
    // The tool windows (null before they are made).
    kiln::CToolPanelSet* ToolWindows() const { return m_tools.panels.get(); }
    kiln::TToolWindowConfigs& ToolWindowConfigs() { return m_toolConfigs; }

    // The active document window, or null (ACI: only once it has its first view; ActiveChild: its widget).
    kiln::CDocument* AC() const { return m_workspace.ActiveDocWindow(); }
    kiln::CDocument* ACI() const;
    TMDIChild* ActiveChild() const { return m_workspace.ActiveChild(); }
    kiln::CDebugLog& DebugLog() { return m_debugLog; }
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

    // Refreshes the panels and the active document window that the TMangaUpdate bits name.
    void FormUpdate(int bits);
    kiln::CMainConfig& Config() { return m_config; }
    kiln::TPanels& Panels() { return m_panels; }
    // What the document windows, the tool windows and the dialogs are handed.
    kiln::TDocHost DocHost() { return m_services.DocHost(); }
    kiln::CPanelHost& PanelHost() { return m_services; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    friend class kiln::CMainDocServices;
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
    kiln::CMainDocServices m_services{*this};
    std::unique_ptr<kiln::CQtTablet> m_tablet;
    bool m_inputReady = false;
    bool m_firstActivate = true;
    // The settings held no window state: the window was placed on the screen before its frame was
    // known, and is placed again once shown.
    bool m_placedOnScreen = false;
    std::wstring m_startupFile;
    QMdiArea* m_mdi = new QMdiArea(this);
    kiln::CMainWorkspace m_workspace{m_mdi, DocHost(), m_system};
    CStatusPanels* m_statusBar = nullptr;
    kiln::TPanels m_panels;
    kiln::CInputRouter m_input{m_services, m_services, m_services, m_drawing};
    kiln::TToolWindowConfigs m_toolConfigs;
    kiln::CDebugLog m_debugLog;
    kiln::CTolvexShortcut m_shortcut;
    kiln::CLockInfo m_lock;
    kiln::COpenRoad m_openRoad{m_workspace, DocHost(), m_fontList, m_lock, m_drawing.pages};
    std::unique_ptr<kiln::CMainDialogs> m_dialogs;
    std::unique_ptr<kiln::CMainCommands> m_commands;
    kiln::TMainToolWindows m_tools;
    kiln::CMainAutoSave m_autoSave;
    CMainHook* m_hook = nullptr;
    std::unique_ptr<kiln::CMainTicks> m_ticks;
    // Last, so that it goes first: a start still waiting never runs on a window half gone.
    kiln::CRestOfStart m_restOfStart;
};

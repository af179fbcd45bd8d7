#pragma once
// The main window: the one frame window of the program, parent of every document window in its
// MDI area, owner of the program settings, the recent lists, the font list and the pen reader.
// Its menu commands act on the active document window; after every input event, edit command
// or undo step the update bits come back to FormUpdate, which refreshes panels and canvas in one
// fixed order. Its code is split by concern: start-up, its own settings and close, update bits and
// floating work, the keyboard shortcuts, file commands, edit and view commands.
#include "app/docwindow/doc_host.h"
#include "app/docwindow/doc_window.h"
#include "app/docwindow/panels.h"
#include "app/i18n/message_owner.h"
#include "app/settings/main_config.h"
#include "app/settings/tolvex_shortcut.h"
#include "core/base/mru.h"
#include "core/engine/font_list.h"

#include <QMainWindow>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class CStatusPanels;
class QMdiArea;
class TFormShortcut;

namespace kiln {
class CMangaSystem;
class CQtTablet;
} // namespace kiln

class TMainForm : public QMainWindow, public kiln::CDocHost, public kiln::MessageTableOwner<kiln::MainStr> {
    Q_OBJECT
public:
    // Makes the widget of a new document window; it must also be a CDocWindow.
    using DocWindowMaker = std::function<QWidget*(kiln::CDocHost& host)>;
    // Removes the lock files that the settings folder lists from an earlier run.
    using LockReleaser = std::function<void(const std::filesystem::path& settingsFolder)>;
    // Whether opened documents get lock files, and the name written into them.
    struct TLockOptions {
        bool enabled = false;
        std::wstring user = L"UserName";
    };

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
    // Document locking installs the release of an earlier run's locks, which LoadConfig runs
    // whatever the locking choice.
    void SetLockReleaser(LockReleaser releaser) { m_releaseLocks = std::move(releaser); }

    // The main window's own settings in folder "MainWindow" (place, size and state, mouse
    // coordinates, locking) and the shortcut file: read once at start, written once at close.
    void LoadConfig();
    void SaveConfig();
    TLockOptions& LockOptions() { return m_lock; }
    kiln::CTolvexShortcut& Shortcuts() { return m_shortcut; }
    // The tool windows; a panel registers itself here when it is built.
    kiln::TPanels& Panels() { return m_panels; }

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

    // Ends an anchor drag, commits a floating layer move and asks about an open transform:
    // false when the user keeps the transform open, and the caller must not go on.
    bool EndFloating();
    bool EndTransforming();
    // Lays the active document window and the panels out again, after a document came or went.
    void RefreshAll();
    // After a menu command: the document forgets held keys and relays out; panels refresh.
    void AfterSelectMenu();

    // A new document window with a blank page.
    void CreateDocument(const kiln::TNewDocument& page);
    // The first view of a new window, which then counts as ready.
    void SetChildViewSetting(kiln::CDocWindow* window);
    // One undo (0) or redo (1) step on the active document.
    void UndoRedo(int mode);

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
    void ActionHelpFolderExecute();
    void ActionWindowInitExecute();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateKeyActions();
    void FormClose();
    std::filesystem::path ShortcutPath() const { return m_settingsFolder / "shortcut.xml"; }
    bool MakeSettingsFolders();
    void OpenSettingsFiles();
    void PlaceOnScreen();
    void ZoomTo(double zoom);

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
    TLockOptions m_lock;
    LockReleaser m_releaseLocks;
};

// The main window of the run, set while it exists.
extern TMainForm* MainForm;

// Completes start-up once every window exists: checks that the main window lies on a display and
// lets input reach the documents.
class TFormLast {
public:
    static void FormCreate(TMainForm& main);
};

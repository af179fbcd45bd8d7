// TMainForm: its own settings in folder "MainWindow" of the config file and the shortcut file,
// read at start and written at close, and the close that asks every document window, then writes
// every settings file and releases every document lock.
#include "app/mainwindow/main_form.h"

#include "app/document/document.h"
#include "app/mainwindow/main_ticks.h"
#include "app/settings/form_shortcut.h"
#include "core/control/manga_control.h"
#include "core/control/marlet_manager.h"
#include "platform/qt_tablet.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <vector>

namespace {

// The settings' reading rule: a key replaces the value only when present with its kind.
class CMainWindowKeys {
public:
    explicit CMainWindowKeys(kiln::CConfigFile& file) : m_file(file) {}
    bool Num(const char* key, int& value) {
        return kiln::ConfigGetNum(m_file, kiln::kMainWindowFolder, key, value);
    }
    bool Bool(const char* key, bool& value) {
        return kiln::ConfigGetBool(m_file, kiln::kMainWindowFolder, key, value);
    }
    bool Str(const char* key, std::wstring& value) {
        return kiln::ConfigGetStrW(m_file, kiln::kMainWindowFolder, key, value);
    }
    void SetNum(const char* key, int value) {
        kiln::ConfigSetNum(m_file, kiln::kMainWindowFolder, key, value);
    }
    void SetBool(const char* key, bool value) {
        kiln::ConfigSetBool(m_file, kiln::kMainWindowFolder, key, value);
    }
    void SetStr(const char* key, const std::wstring& value) {
        kiln::ConfigSetStrW(m_file, kiln::kMainWindowFolder, key, value);
    }

private:
    kiln::CConfigFile& m_file;
};

// 0 normal, 1 maximised; a minimised window is never stored.
constexpr int kWindowNormal = 0;
constexpr int kWindowMaximized = 1;

// The File > Pen Tablet entry whose check mark is the mouse-coordinates option.
QAction* MouseCoordinatesItem(const QObject& form) {
    auto* item = form.findChild<QAction*>(QStringLiteral("FileTabletMouseItem"));
    if (item) item->setCheckable(true);
    return item;
}

} // namespace

void TMainForm::LoadConfig() {
    CMainWindowKeys keys(m_config.config);
    int left = 0;
    int top = 0;
    if (keys.Num("Left", left)) move(left, y());
    if (keys.Num("Top", top)) move(x(), top);
    int state = 0;
    m_placedOnScreen = !keys.Num("WindowState", state);
    if (m_placedOnScreen) {
        PlaceOnScreen();
    } else if (state == kWindowNormal) {
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
        int width = this->width();
        int height = this->height();
        const bool widthStored = keys.Num("Width", width);
        const bool heightStored = keys.Num("Height", height);
        if (widthStored || heightStored) resize(width, height);
    } else if (state == kWindowMaximized) {
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    }
    bool mouseCoordinates = false;
    if (keys.Bool("MouseCoordinates", mouseCoordinates)) {
        if (QAction* item = MouseCoordinatesItem(*this)) item->setChecked(mouseCoordinates);
        if (kiln::MarletManager* manager = kiln::AM()) manager->Control()->tabletAsMouse = mouseCoordinates;
    }
    // The pen's eraser end starts from the normal state under the settings read now.
    m_input.ResetPenTail();
    keys.Bool("FileLock", m_lock.enabled);
    keys.Str("FileLockUser", m_lock.user);
    // Whatever the choice: a run that locked documents and ended without closing them leaves
    // its locks behind.
    m_lock.LockReleaseAll(m_folders.settings);
    // A file that does not read leaves the bindings in force.
    const std::filesystem::path shortcuts = m_folders.settings / "shortcut.xml";
    if (std::filesystem::exists(shortcuts)) m_shortcut.Open(shortcuts);
    TFormShortcut::Apply(m_shortcut, *this);
    if (m_tablet) m_tablet->Reset(m_config.TabletMode, m_config.TabletHQ);
}

void TMainForm::SaveConfig() {
    CMainWindowKeys keys(m_config.config);
    keys.SetNum("Left", x());
    keys.SetNum("Top", y());
    if (!isMinimized()) {
        keys.SetNum("Width", width());
        keys.SetNum("Height", height());
        keys.SetNum("WindowState", isMaximized() ? kWindowMaximized : kWindowNormal);
    }
    const QAction* item = MouseCoordinatesItem(*this);
    keys.SetBool("MouseCoordinates", item && item->isChecked());
    m_shortcut.Save(m_folders.settings / "shortcut.xml");
    keys.SetBool("FileLock", m_lock.enabled);
    keys.SetStr("FileLockUser", m_lock.user);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // The close writes the tool windows' settings: they must exist, as read from the file.
    m_restOfStart.Finish();
    // A file being read holds the program open: its progress window's Cancel ends the read.
    if (m_openRoad.Reading()) {
        event->ignore();
        return;
    }
    // One document window that stays open keeps the program running as it was.
    if (!CloseQueryDocuments()) {
        event->ignore();
        return;
    }
    FormClose();
    QMainWindow::closeEvent(event);
}

bool TMainForm::CloseQueryDocuments() {
    const std::vector<kiln::CDocument*> windows = m_workspace.DocWindows();
    for (kiln::CDocument* window : windows)
        if (!window->FormCloseQuery()) return false;
    // Only once every document agreed: a quit cancelled half-way keeps every recovery copy.
    for (kiln::CDocument* window : windows) window->DiscardRecovery();
    return true;
}

// The one place where the run's settings reach the disk. A window whose start-up ended before
// its settings were read writes nothing.
void TMainForm::FormClose() {
    m_ticks->Stop();
    if (m_folders.settings.empty()) return;
    const kiln::TToolWindowConfigs& tools = m_toolConfigs;
    for (kiln::CToolWindowConfig* tool : {tools.FormUndo, tools.FormNavi, tools.FormLayer, tools.FormProject,
                                          tools.FormObject, tools.FormObjectText})
        if (tool) tool->SaveConfig();
    if (tools.FormBrush) {
        tools.FormBrush->SaveConfig();
        tools.FormBrush->SaveBrushFile();
        tools.FormBrush->SaveBrushSizeFile();
    }
    for (kiln::CToolWindowConfig* tool :
         {tools.FormBrushControl, tools.FormAlign, tools.FormControl, tools.FormColor, tools.FormPalette,
          tools.FormToolbar, tools.FormNew, tools.FormPSDOption, tools.FormProjectWeb})
        if (tool) tool->SaveConfig();
    SaveConfig();
    m_config.SaveConfig(m_system);
    m_config.SaveConfigLabel();
    m_openRoad.RecentFiles().Save();
    m_openRoad.RecentFolders().Save();
    m_config.config.Save(m_config.configPath);
    m_config.label.Save(m_config.labelPath);
    m_lock.LockReleaseAll(m_folders.settings);
    for (kiln::CToolWindowConfig* tool :
         {tools.FormNavi, tools.FormLayer, tools.FormObject, tools.FormObjectText,
          static_cast<kiln::CToolWindowConfig*>(tools.FormBrush), tools.FormBrushControl, tools.FormAlign,
          tools.FormColor, tools.FormPalette, tools.FormToolbar, tools.FormControl, tools.FormNew})
        if (tool) tool->HideWindow();
    if (QMdiSubWindow* sub = m_mdi->currentSubWindow(); sub && sub->isMaximized()) sub->showNormal();
}

// TMainForm: construction and teardown of the window (MDI area, status bar, menu bar, keys), the active
// document window and what document windows ask of the main window.
#include "app/mainwindow/main_form.h"

#include "app/dialogs/save_option_forms.h"
#include "app/docwindow/mdi_child.h"
#include "app/layerpanels/form_layer.h"
#include "app/layerpanels/form_object.h"
#include "app/layerpanels/form_object_text.h"
#include "app/mainwindow/commands/page_change_guard.h"
#include "app/mainwindow/main_commands.h"
#include "app/mainwindow/main_dialogs.h"
#include "app/mainwindow/main_hook.h"
#include "app/mainwindow/main_ticks.h"
#include "app/mainwindow/menus/main_menu_builder.h"
#include "app/mainwindow/menus/main_menu_opening.h"
#include "app/mainwindow/menus/menu_command_gate.h"
#include "app/mainwindow/menus/menu_facts.h"
#include "app/mainwindow/menus/menu_state.h"
#include "app/mainwindow/rest_of_start.h"
#include "app/settings/form_shortcut.h"
#include "app/toolpanels/tool_panel_set.h"
#include "app/widgets/status_panels.h"
#include "core/control/manga_event.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_layer.h"
#include "platform/qt_tablet.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <array>

namespace {

// Panel 0 the info texts, panel 1 the hints.
constexpr std::array<int, 2> kMainStatusPanelWidths = {250, 200};

// Whether the command's menu entry would be enabled now; a refused command beeps and says why.
bool CommandMayRun(TMainForm& form, std::string_view id) {
    const bool allowed = kiln::MenuEntryAllows(id, [&form](std::string_view menu) {
        return kiln::MenuState(menu, kiln::GatherMenuFacts(form, menu));
    });
    if (!allowed) kiln::TellRefused(form.DocHost().status, form.AC(), id);
    return allowed;
}

} // namespace

TMainForm::TMainForm(kiln::CMangaSystem* system, QWidget* parent)
    : QMainWindow(parent), m_system(system),
      m_drawing(kiln::DrawingStateOf(*kiln::AM(), *kiln::MangaTool())) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Tolvex+") + QStringLiteral(" (64bit)"));
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(m_mdi);
    setAcceptDrops(true);
    m_statusBar = new CStatusPanels(kMainStatusPanelWidths, this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    setStatusBar(m_statusBar);
    m_openRoad.SetDebugLog([this](const std::wstring& line) { m_debugLog.PushString(line); });
    m_openRoad.SetAfterSelectMenu([this] { AfterSelectMenu(); });
    m_openRoad.SetDialogParent(this);
    m_dialogs = std::make_unique<kiln::CMainDialogs>(*this);
    m_commands = std::make_unique<kiln::CMainCommands>(*this, m_drawing);
    m_commands->SetGate([this](std::string_view id) { return CommandMayRun(*this, id); });
    BuildMainMenu(menuBar(), m_commands->Registry(),
                  [this](std::string_view menu) { return kiln::MenuOpening(*this, menu); });
    // Keys released while a menu had the keyboard never reach the document.
    for (QAction* top : menuBar()->actions()) {
        connect(top->menu(), &QMenu::aboutToHide, this, [this] {
            if (kiln::CDocument* document = AC()) document->ClearKeyState();
        });
    }
    CreateKeyActions(this, m_commands->Registry());
    TFormShortcut::Apply(m_shortcut, *this);
    ShowMenuKeys(menuBar(), *this);
    m_ticks = std::make_unique<kiln::CMainTicks>(*this);
    // Pen, touch and the keys the menu bar must not take, from every window of the program.
    m_hook = new CMainHook(*this);
    m_autoSave.SetInfoStatus([this](const std::wstring& text) { m_services.SetInfoStatus(text); });
    m_autoSave.SetDebugLog([this](const std::wstring& line) { m_debugLog.PushString(line); });
}

TMainForm::~TMainForm() {
    FormDestroy();
}

void TMainForm::FormDestroy() {
    // The document windows and their documents go first, while what they were handed stands.
    m_workspace.RemoveAll();
    m_tablet.reset();
}

kiln::CDocument* TMainForm::ACI() const {
    kiln::CDocument* document = AC();
    return document && document->Ready() ? document : nullptr;
}

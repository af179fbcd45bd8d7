#include "app/mainwindow/commands/developer_commands.h"

#include "app/document/document.h"
#include "app/document/panels.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "core/base/parallel.h"
#include "core/control/manga_event.h"
#include "core/control/manga_system.h"
#include "core/control/marlet_manager.h"
#include "core/control/ui_values.h"
#include "core/view/manga_view.h"

namespace kiln {

namespace {

constexpr int kViewModes = 4;

CMangaView* ActiveView(CCommandShell& shell) {
    CDocument* document = shell.ActiveDocument();
    return document ? &document->View() : nullptr;
}

} // namespace

void CDeveloperCommands::Register(CCommandRegistry& registry) {
    for (int mode = 0; mode < kViewModes; ++mode)
        registry.Add(
            {"HelpDevView" + std::to_string(mode) + "Click", [this, mode](int) { SetViewMode(mode); }});
    registry.Add(Command("HelpDevSCItemClick", this, &CDeveloperCommands::HelpDevSCItemClick));
    registry.Add(Command("HelpDevUVFItemClick", this, &CDeveloperCommands::HelpDevUVFItemClick));
    registry.Add(
        Command("HelpDevDebugLayerItemClick", this, &CDeveloperCommands::HelpDevDebugLayerItemClick));
    registry.Add(Command("ActionHelpMT", this, &CDeveloperCommands::ActionHelpMTExecute));
}

void CDeveloperCommands::SetViewMode(int mode) {
    if (mode < 0 || mode >= kViewModes) return;
    m_viewMode = mode;
    AM()->System()->SetDisplayMode(mode);
    for (CDocument* document : m_shell.DocumentWindows()) document->FormResize();
}

void CDeveloperCommands::HelpDevSCItemClick() {
    if (CMangaView* view = ActiveView(m_shell)) view->DisposeScrollCache();
}

void CDeveloperCommands::HelpDevUVFItemClick() {
    if (CMangaView* view = ActiveView(m_shell)) view->EnableUpdateViewFast(!view->UpdateViewFastEnabled());
}

void CDeveloperCommands::HelpDevDebugLayerItemClick() {
    SetDebugLayerID(!DebugLayerID());
    if (CLayerPanel* layers = m_shell.Panels().FormLayer) layers->UpdateView();
}

void CDeveloperCommands::ActionHelpMTExecute() {
    NSetMultiThread(!NMultiThread());
}

} // namespace kiln

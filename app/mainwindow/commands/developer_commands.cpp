/*
 * Offers switches for inspecting how canvases are drawn. The view modes go through the shared
 * system object and reach every document window, while the scroll cache and fast repaint commands
 * touch the active view alone. The layer ids and the worker threads are program-wide flags,
 * flipped by reading the current value and setting its opposite.
 */
#include "app/mainwindow/commands/developer_commands.h"

#include "app/document/document.h"
#include "app/document/panels.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "core/base/parallel.h"
#include "core/commands/command_ids.h"
#include "core/control/manga_event.h"
#include "core/control/manga_system.h"
#include "core/control/ui_values.h"
#include "core/view/manga_view.h"

#include <iterator>

namespace kiln {

namespace {

// The Developer menu's view modes, one command each.
constexpr const char* kViewModeCommands[] = {kHelpDevView0Click, kHelpDevView1Click, kHelpDevView2Click,
                                             kHelpDevView3Click};

// Null without an active document, which turns the two view commands into no-ops.
CMangaView* ActiveView(CCommandShell& shell) {
    CDocument* document = shell.ActiveDocument();
    return document ? &document->View() : nullptr;
}

} // namespace

void CDeveloperCommands::Register(CCommandRegistry& registry) {
    // The place in the table is the mode itself, and each closure keeps its own copy: the third
    // row always calls SetViewMode(2), whatever argument the registry passes.
    for (int mode = 0; mode < int(std::size(kViewModeCommands)); ++mode)
        registry.Add({kViewModeCommands[mode], [this, mode](int) { SetViewMode(mode); }});
    registry.Add(Command(kHelpDevSCItemClick, this, &CDeveloperCommands::HelpDevSCItemClick));
    registry.Add(Command(kHelpDevUVFItemClick, this, &CDeveloperCommands::HelpDevUVFItemClick));
    registry.Add(Command(kHelpDevDebugLayerItemClick, this, &CDeveloperCommands::HelpDevDebugLayerItemClick));
    registry.Add(Command(kActionHelpMT, this, &CDeveloperCommands::ActionHelpMTExecute));
}

void CDeveloperCommands::SetViewMode(int mode) {
    // With four table entries, modes 0 to 3 pass; -1 or 4 leaves everything as it was.
    if (mode < 0 || mode >= int(std::size(kViewModeCommands))) return;
    m_viewMode = mode;
    // Set before the loop, so that each window is laid out under the new mode.
    m_system.SetDisplayMode(mode);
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
    // The flag flips even without a layer panel; only the redraw needs one.
    if (CLayerPanel* layers = m_shell.Panels().FormLayer) layers->UpdateView();
}

void CDeveloperCommands::ActionHelpMTExecute() {
    NSetMultiThread(!NMultiThread());
}

} // namespace kiln

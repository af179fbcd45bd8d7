#include "app/mainwindow/commands/view_commands.h"

#include "app/dialogs/form_color_management.h"
#include "app/docwindow/doc_host.h"
#include "app/docwindow/doc_save_window.h"
#include "app/docwindow/doc_window.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/main_dialogs.h"
#include "core/base/ui_services.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_undo_apply.h"

#include <array>

namespace kiln {

namespace {

constexpr std::array<double, 9> kZoomSteps = {0.125, 0.25, 1.0 / 3.0, 0.5, 2.0 / 3.0, 1.0, 1.5, 2.0, 3.0};

struct TZoomRow {
    const char* id;
    int step;
};

constexpr TZoomRow kZoomRows[] = {
    {"ActionViewConst12", 0},  {"ActionViewConst25", 1},  {"ActionViewConst33", 2},
    {"ActionViewConst50", 3},  {"ActionViewConst66", 4},  {"ActionViewConst100", 5},
    {"ActionViewConst150", 6}, {"ActionViewConst200", 7}, {"ActionViewConst300", 8},
};

} // namespace

void CViewCommands::Register(CCommandRegistry& registry) {
    registry.Add(Command("ActionViewZoomIn", this, &CViewCommands::ActionViewZoomInExecute));
    registry.Add(Command("ActionViewZoomOut", this, &CViewCommands::ActionViewZoomOutExecute));
    registry.Add(Command("ActionViewFit", this, &CViewCommands::ActionViewFitExecute));
    for (const TZoomRow& row : kZoomRows)
        registry.Add(Command(row.id, this, &CViewCommands::ActionViewConstExecute, row.step));
    registry.Add(Command("ActionViewCMSSettings", this, &CViewCommands::ActionViewCMSSettingsExecute));
}

void CViewCommands::ActionViewZoomInExecute() {
    if (CDocWindow* document = m_shell.ActiveDocument()) document->ZoomIn(true);
    m_shell.AfterSelectMenu();
}

void CViewCommands::ActionViewZoomOutExecute() {
    if (CDocWindow* document = m_shell.ActiveDocument()) document->ZoomOut(true);
    m_shell.AfterSelectMenu();
}

void CViewCommands::ActionViewFitExecute() {
    if (CDocWindow* document = m_shell.ActiveDocument()) document->FitWindow();
    m_shell.AfterSelectMenu();
}

void CViewCommands::ActionViewConstExecute(int step) {
    CDocWindow* document = m_shell.ActiveDocument();
    if (document && step >= 0 && step < int(kZoomSteps.size())) document->Zoom(kZoomSteps[size_t(step)]);
    m_shell.AfterSelectMenu();
}

void CViewCommands::ActionViewCMSSettingsExecute() {
    CDocWindow* document = m_shell.ActiveDocument();
    if (!document) return;
    CMangaEngineCMS* cms = document->Page().cmsPart.get();
    if (!cms) return;
    // Cancel puts the page's settings and profiles back itself.
    if (m_shell.Dialogs().FormColorManagement().EditPage(cms)) {
        if (auto* saving = dynamic_cast<CDocSaveWindow*>(document)) saving->SetNeedsSave(true);
    }
    const TCursor previous = BeginWaitCursor();
    document->UpdateView();
    m_shell.Host().FormUpdate(muColorView | muToolControl);
    EndWaitCursor(previous);
}

} // namespace kiln

/*
 * Runs the settings dialog as one round trip: the controls are filled from the configuration, the
 * lock and the manga system, and read back into the same three only when Execute answers true. The
 * views are refreshed after the read-back, so that they draw with the new values.
 */
#include "app/mainwindow/commands/env_commands.h"

#include "app/document/doc_host.h"
#include "app/document/document.h"
#include "app/document/panels.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/env_exchange.h"
#include "app/projects/env_controls.h"
#include "core/commands/command_ids.h"

namespace kiln {

void CEnvCommands::Register(CCommandRegistry& registry) {
    TCommand env = Command(kActionFileEnv, this, &CEnvCommands::ActionFileEnvExecute);
    env.enabled = [this] { return m_dialog && m_lock; };
    registry.Add(std::move(env));
}

void CEnvCommands::ActionFileEnvExecute() {
    if (!m_dialog || !m_lock) return;
    CMainConfig& config = m_shell.Host().window.Config();
    CMangaSystem& system = m_system;
    CDocument* document = m_shell.ActiveDocument();
    TEnvControls controls = FillEnvControls(config, *m_lock, system, !m_shell.DocumentWindows().empty());
    if (!m_dialog().Execute(controls)) return;
    ReadEnvControls(controls, config, *m_lock, system);
    const TPanels& panels = m_shell.Panels();
    // The navigator is resized only along with an active document, while toolbar and palette are
    // refreshed without one too.
    if (document) {
        document->UpdateViewDirty();
        if (panels.FormNavi) panels.FormNavi->FormResize();
    }
    if (panels.FormToolbar) panels.FormToolbar->UpdateView();
    if (panels.FormPalette) panels.FormPalette->UpdateCombo();
}

} // namespace kiln

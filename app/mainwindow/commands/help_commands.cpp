#include "app/mainwindow/commands/help_commands.h"

#include "app/docwindow/doc_host.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "core/base/ui_services.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace kiln {

void CHelpCommands::Register(CCommandRegistry& registry) {
    registry.Add(Command("ActionHelpFolder", this, &CHelpCommands::ActionHelpFolderExecute));
    TCommand trace = Command("HelpDevDebugWMItemClick", this, &CHelpCommands::HelpDevDebugWMItemClick);
    trace.checked = [this] { return m_shell.MessageLog(); };
    registry.Add(std::move(trace));
}

void CHelpCommands::ActionHelpFolderExecute() {
    const TCursor previous = BeginWaitCursor();
    // The folder's name as the bytes it has on disk, which need not be text.
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QFile::decodeName(m_shell.Host().SettingsFolder().c_str())));
    EndWaitCursor(previous);
}

void CHelpCommands::HelpDevDebugWMItemClick() {
    m_shell.SetMessageLog(!m_shell.MessageLog());
}

} // namespace kiln

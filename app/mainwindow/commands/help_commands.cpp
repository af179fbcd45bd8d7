#include "app/mainwindow/commands/help_commands.h"

#include "app/docwindow/doc_host.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "core/base/ui_services.h"

#include <QDesktopServices>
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
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QString::fromStdWString(m_shell.Host().SettingsFolder().wstring())));
    EndWaitCursor(previous);
}

void CHelpCommands::HelpDevDebugWMItemClick() {
    m_shell.SetMessageLog(!m_shell.MessageLog());
}

} // namespace kiln

#include "app/mainwindow/commands/tablet_commands.h"

#include "app/document/doc_host.h"
#include "app/i18n/message_tables.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "core/commands/command_ids.h"
#include "core/control/main_config.h"
#include "core/control/manga_control.h"

namespace kiln {

void CTabletCommands::Register(CCommandRegistry& registry) {
    registry.Add(Command(kActionFileTabletApiBoth, this, &CTabletCommands::SetTabletApi, 0));
    registry.Add(Command(kActionFileTabletApiWintab, this, &CTabletCommands::SetTabletApi, 1));
    registry.Add(Command(kActionFileTabletApiWin32, this, &CTabletCommands::SetTabletApi, 2));
    registry.Add(Command(kActionFileTabletInit, this, &CTabletCommands::ActionFileTabletInitExecute));
    registry.Add(Command(kActionFileTabletStd, this, &CTabletCommands::SetTabletMode, 0));
    registry.Add(Command(kActionFileTabletPrimary, this, &CTabletCommands::SetTabletMode, 1));
    registry.Add(Command(kActionFileTabletHigh, this, &CTabletCommands::ActionFileTabletHighExecute));
    TCommand mouse = Command(kActionFileTabletMouse, this, &CTabletCommands::ActionFileTabletMouseExecute);
    mouse.checked = [this] { return m_control.tabletAsMouse; };
    registry.Add(std::move(mouse));
}

void CTabletCommands::SetTabletApi(int api) {
    m_shell.Host().window.Config().TabletAPI = api;
}

// Refused without a pen reader or under a stroke, and then silent.
void CTabletCommands::ActionFileTabletInitExecute() {
    if (m_shell.ResetTablet()) m_shell.Host().status.SetInfoStatus(MainStr(22));
}

// The setting stays even when the reader cannot reopen now: it reopens with it later.
void CTabletCommands::SetTabletMode(int mode) {
    m_shell.Host().window.Config().TabletMode = mode;
    ResetThenRefresh();
}

void CTabletCommands::ActionFileTabletHighExecute() {
    CMainConfig& config = m_shell.Host().window.Config();
    config.TabletHQ = !config.TabletHQ;
    ResetThenRefresh();
}

// The refresh lays the document out again, which rewrites the status bar from it: the news of
// the reset comes after, so that it stays to be read.
void CTabletCommands::ResetThenRefresh() {
    const bool reset = m_shell.ResetTablet();
    m_shell.AfterSelectMenu();
    if (reset) m_shell.Host().status.SetInfoStatus(MainStr(22));
}

void CTabletCommands::ActionFileTabletMouseExecute() {
    bool& asMouse = m_control.tabletAsMouse;
    asMouse = !asMouse;
    m_shell.AfterSelectMenu();
}

} // namespace kiln

#pragma once
// View > Grid Settings asks through the grid settings dialog, made when first asked for.
#include "app/mainwindow/commands/grid_commands.h"

namespace kiln {

class CMainDialogs;

class CGridAsk : public CGridSettingsDialog {
public:
    explicit CGridAsk(CMainDialogs& dialogs) : m_dialogs(dialogs) {}
    bool Execute(TGridForm& form) override;

private:
    CMainDialogs& m_dialogs;
};

} // namespace kiln

#pragma once
// View > Background Color asks through the background colour dialog, made when first asked for;
// each colour picked is shown on the active page at once.
#include "app/mainwindow/commands/view_commands.h"

namespace kiln {

class CMainDialogs;
class CCommandShell;

class CBackgroundColorAsk : public CBackgroundColorDialog {
public:
    CBackgroundColorAsk(CMainDialogs& dialogs, CCommandShell& shell) : m_dialogs(dialogs), m_shell(shell) {}
    void InitColor(TBpp32 colour) override;
    bool Execute() override;
    void RevertColor() override;

private:
    CMainDialogs& m_dialogs;
    CCommandShell& m_shell;
};

} // namespace kiln

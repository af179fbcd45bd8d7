#pragma once
// How every view shows the selection: marching ants, the outside tinted in colour, or both, and
// the colours and opacities of that tint and of the selection pen's quick mask, chosen in a
// dialog. Program-wide settings; the commands need no document.
#include "app/mainwindow/commands/select_dialogs.h"

namespace kiln {

class CCommandRegistry;
class CCommandShell;
class CMangaSystem;

// The display mode after Show Ants (ants alone become the tint alone; otherwise both show) and
// after Show Color (ants alone gain the tint; otherwise the ants alone remain).
int ToggleSelectAnts(int mode);
int ToggleSelectColor(int mode);

class CSelectDisplayCommands {
public:
    CSelectDisplayCommands(CCommandShell& shell, CMangaSystem& system) : m_shell(shell), m_system(system) {}
    void Register(CCommandRegistry& registry);

    void ActionSelectAntsExecute();
    void ActionSelectColorExecute();
    // OK stores both colours opaque and both opacities clamped to 16..240, then lays the active
    // document out again; Cancel changes nothing.
    void ActionSelectSettingsExecute();

    // The colour dialog (not owned); null leaves its command disabled.
    void SetColorDialog(CSelectColorDialog* dialog) { m_dialog = dialog; }

private:
    CCommandShell& m_shell;
    CMangaSystem& m_system;
    CSelectColorDialog* m_dialog = nullptr;
};

} // namespace kiln

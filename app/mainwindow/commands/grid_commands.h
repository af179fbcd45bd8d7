#pragma once
// View > Grid Settings...: the program-wide grid pitch in pixels or centimetres and the emphasis
// of the pixel grid, edited in a dialog. The form is filled from the settings and read back by
// the page the dialog had open: numbers out of range are clamped, texts that are no numbers leave
// the pitch and its unit alone; the emphasis is stored on every OK.
#include "app/projects/grid_form.h"

namespace kiln {

class CCommandRegistry;
class CCommandShell;
class CMangaSystem;

class CGridSettingsDialog {
public:
    virtual ~CGridSettingsDialog() = default;
    // Modal; true for OK, with the form as the artist left it.
    virtual bool Execute(TGridForm& form) = 0;
};

TGridForm GridForm(const CMangaSystem& system);
void ApplyGridForm(const TGridForm& form, CMangaSystem& system);

class CGridCommands {
public:
    CGridCommands(CCommandShell& shell, CMangaSystem& system) : m_shell(shell), m_system(system) {}
    void Register(CCommandRegistry& registry);

    // With or without a document; the active one repaints after OK and after Cancel.
    void GridSet();

    // The dialog (not owned); null leaves the command disabled.
    void SetDialog(CGridSettingsDialog* dialog) { m_dialog = dialog; }

private:
    CCommandShell& m_shell;
    CMangaSystem& m_system;
    CGridSettingsDialog* m_dialog = nullptr;
};

} // namespace kiln

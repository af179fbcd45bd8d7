#pragma once
// The View menu's commands that exist so far: zoom in and out, fit, the fixed zoom steps (one
// row each, the step as its argument) and the colour-management settings of the active page.
namespace kiln {

class CCommandRegistry;
class CCommandShell;

class CViewCommands {
public:
    explicit CViewCommands(CCommandShell& shell) : m_shell(shell) {}
    void Register(CCommandRegistry& registry);

    void ActionViewZoomInExecute();
    void ActionViewZoomOutExecute();
    void ActionViewFitExecute();
    // The zoom of the step: 12.5 %, 25 %, 33 %, 50 %, 66 %, 100 %, 150 %, 200 %, 300 %.
    void ActionViewConstExecute(int step);
    void ActionViewCMSSettingsExecute();

private:
    CCommandShell& m_shell;
};

} // namespace kiln

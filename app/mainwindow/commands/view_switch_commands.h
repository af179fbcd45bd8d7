#pragma once
// The View menu's program-wide switches: fit new documents when they open, the ruler, the grid,
// the pixel grid, the brush outline and the layer preview. Each flips its setting, whatever the
// entry's mark showed (the menu sets the marks from the settings when it opens), and the menus
// refresh; no document is needed.
namespace kiln {

class CCommandRegistry;
class CCommandShell;
class CMangaSystem;

class CViewSwitchCommands {
public:
    CViewSwitchCommands(CCommandShell& shell, CMangaSystem& system) : m_shell(shell), m_system(system) {}
    void Register(CCommandRegistry& registry);

    // 0 fit at open, 1 ruler, 2 grid, 3 pixel grid, 4 brush outline, 5 layer preview.
    void Toggle(int which);

private:
    CCommandShell& m_shell;
    CMangaSystem& m_system;
};

} // namespace kiln

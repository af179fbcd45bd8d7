#pragma once
// Help > Developer: the display mode of every canvas (0 scroll cache and margin bitmap, 1 the
// scroll cache alone, 2 neither, 3 the tile-cache path added to what is on; not saved), the
// active canvas's scroll cache cleared and its fast repaint switched, the layer ids shown in the
// layer list, and the worker threads of the parallel runner on or off.
namespace kiln {

class CCommandRegistry;
class CCommandShell;
class CMangaSystem;

class CDeveloperCommands {
public:
    CDeveloperCommands(CCommandShell& shell, CMangaSystem& system) : m_shell(shell), m_system(system) {}
    void Register(CCommandRegistry& registry);

    // Sets the display switches of the mode and lays every document window out again.
    void SetViewMode(int mode);
    int ViewMode() const { return m_viewMode; }

    void HelpDevSCItemClick();
    void HelpDevUVFItemClick();
    void HelpDevDebugLayerItemClick();
    void ActionHelpMTExecute();

private:
    CCommandShell& m_shell;
    CMangaSystem& m_system;
    int m_viewMode = 0;
};

} // namespace kiln

#pragma once
// The File menu's pen tablet entries. The interface, mapping and precision settings are kept
// and saved for the settings file's sake, but one pen pipeline serves every desktop, so they
// select nothing here; a new mapping or precision reopens the pen reader all the same. The mouse
// coordinates switch makes the pen draw by its pointer position alone.
namespace kiln {

class CCommandRegistry;
class CCommandShell;
class CMangaControl;

class CTabletCommands {
public:
    CTabletCommands(CCommandShell& shell, CMangaControl& control) : m_shell(shell), m_control(control) {}
    void Register(CCommandRegistry& registry);

    // 0 both interfaces, 1 the tablet driver's, 2 the system's pen input.
    void SetTabletApi(int api);
    void ActionFileTabletInitExecute();
    // 0 the standard mapping, 1 the primary display.
    void SetTabletMode(int mode);
    void ActionFileTabletHighExecute();
    void ActionFileTabletMouseExecute();

private:
    // The pen reader reopens with the settings, then the after-menu refresh.
    void ResetThenRefresh();

    CCommandShell& m_shell;
    CMangaControl& m_control;
};

} // namespace kiln

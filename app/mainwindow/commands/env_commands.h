#pragma once
// File > Settings...: the preferences dialog filled from the settings, the lock and the shared
// view settings, written back on OK; the windows those settings show in are refreshed. Disabled
// until the dialog and the lock are given.
#include <functional>

namespace kiln {

class CCommandRegistry;
class CCommandShell;
class CMangaSystem;
class CEnvDialog;
class CLockInfo;

class CEnvCommands {
public:
    CEnvCommands(CCommandShell& shell, CMangaSystem& system) : m_shell(shell), m_system(system) {}
    void Register(CCommandRegistry& registry);
    // The dialog, made when first asked for, and the lock (not owned).
    void SetDialog(std::function<CEnvDialog&()> dialog, CLockInfo* lock) {
        m_dialog = std::move(dialog);
        m_lock = lock;
    }

    void ActionFileEnvExecute();

private:
    CCommandShell& m_shell;
    CMangaSystem& m_system;
    std::function<CEnvDialog&()> m_dialog;
    CLockInfo* m_lock = nullptr;
};

} // namespace kiln

#pragma once
// The File menu's exports of the active page: flattened into a CMYK PSD file through the page's
// colour management (only while the artist proofs in CMYK, so the file holds the inks seen), and
// its animation frames as numbered PNG files in a chosen folder (nothing written when any of
// those files exists). Neither changes the page or its undo history.
namespace kiln {

class CCommandRegistry;
class CCommandShell;

class CExportCommands {
public:
    explicit CExportCommands(CCommandShell& shell) : m_shell(shell) {}
    void Register(CCommandRegistry& registry);

    void ActionFileRasterCMYKExecute();
    void ActionFileSerialExecute();

private:
    CCommandShell& m_shell;
};

} // namespace kiln

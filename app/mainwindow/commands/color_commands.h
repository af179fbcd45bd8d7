#pragma once
// The Color menu's commands, acting on the colour window: the colour operations (initialise,
// swap, fore and background, transparent, toggle) and the picker's kind (bar or wheel), one row
// each with the operation or the kind as its argument; and the palette panel's lock, turned over.
namespace kiln {

class CCommandRegistry;
class CCommandShell;

class CColorCommands {
public:
    explicit CColorCommands(CCommandShell& shell) : m_shell(shell) {}
    void Register(CCommandRegistry& registry);

    void ColorOperation(int operation);
    void ColorPickerType(int type);
    void ActionColorLockPaletteExecute();

private:
    CCommandShell& m_shell;
};

} // namespace kiln

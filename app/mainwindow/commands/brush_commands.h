#pragma once
// The brush commands the shortcuts and the brush panel's menu share: the brush before or after
// the chosen one (each only while there is one), and the chosen brush's size one listed step up
// or down. They act on the brush panel.
namespace kiln {

class CCommandRegistry;
class CCommandShell;

class CBrushCommands {
public:
    explicit CBrushCommands(CCommandShell& shell) : m_shell(shell) {}
    void Register(CCommandRegistry& registry);

    void ActionBrushPrevExecute();
    void ActionBrushNextExecute();
    void ActionBrushLargeExecute();
    void ActionBrushSmallExecute();

private:
    CCommandShell& m_shell;
};

} // namespace kiln

#pragma once
// The layer commands the shortcuts and the layer panel share: adding a layer of each kind,
// deleting, gathering into a folder, merging down and the property dialog, and the strip's flags and colours.
// Each settles a floating layer move first and acts on the active document through the layer panel, which
// refreshes the windows.
namespace kiln {

class CCommandRegistry;
class CCommandShell;

class CLayerCommands {
public:
    explicit CLayerCommands(CCommandShell& shell) : m_shell(shell) {}
    void Register(CCommandRegistry& registry);

    // Kinds as the layer panel counts them: 1, 8, 32 bits, -1 vector, 0 folder, -4 mask,
    // -5 stencil.
    void ActionLayerAddExecute(int kind);
    void ActionLayerDeleteExecute();
    void ActionLayerCombineFolderExecute();
    void ActionLayerMergeDownExecute();
    // The active layer's property dialog.
    void ActionLayerPropExecute();

private:
    CCommandShell& m_shell;
};

} // namespace kiln

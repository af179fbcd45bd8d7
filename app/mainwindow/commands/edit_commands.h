#pragma once
// The Edit menu's commands on the active document window: undo and redo; cut, copy, paste and
// clear on the active layer; the merged copy, the fill with the foreground colour and the removal
// of the draft layers. A vector layer's objects are cut, copied, pasted and deleted by the object
// panel; until it exists those four commands are disabled on a vector layer rather than doing
// nothing there.
namespace kiln {

class CCommandRegistry;
class CCommandShell;

class CEditCommands {
public:
    explicit CEditCommands(CCommandShell& shell) : m_shell(shell) {}
    void Register(CCommandRegistry& registry);

    void ActionEditUndoExecute() { UndoRedo(0); }
    void ActionEditRedoExecute() { UndoRedo(1); }
    // One undo (0) or redo (1) step; none while Space or the hand pans the view, or while the
    // artist keeps a transform open.
    void UndoRedo(int mode);

    // The selected pixels to the clipboard and out of the layer; a locked layer is refused with a
    // warning and keeps its pixels.
    void DoCut();
    void DoCopy();
    // The page as it shows inside the selection to the clipboard.
    void ActionEditCopyMergedExecute();
    // The selection, or the layer, filled with the foreground colour.
    void ActionEditFillExecute();
    // Every draft layer of the page deleted, one undo step.
    void ActionEditDeleteDraftExecute();
    // The clipboard's picture as a new layer.
    void DoPaste();
    void LayerClear();
    void ActionEditClearExecute();

private:
    // Whether the active document's active layer is one whose pixels these commands work on.
    bool OnRasterLayer() const;

    CCommandShell& m_shell;
};

} // namespace kiln

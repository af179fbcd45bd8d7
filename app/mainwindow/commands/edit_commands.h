#pragma once
// The Edit menu's commands on the active document window: undo and redo; cut, copy, paste and
// clear on the active layer; the merged copy, the fill with the foreground colour and the removal
// of the draft layers. On a vector layer cut, copy and paste work on its selected objects through
// the vector clipboard; clearing objects is the object panel's, so Clear stays disabled there.
#include "app/layerpanels/vector_clipboard.h"
#include "app/mainwindow/commands/vector_clip_host.h"

namespace kiln {

class CCommandRegistry;
class CCommandShell;

class CEditCommands {
public:
    explicit CEditCommands(CCommandShell& shell) : m_shell(shell), m_clipHost(shell), m_vectors(m_clipHost) {}
    void Register(CCommandRegistry& registry);

    void ActionEditUndoExecute() { UndoRedo(0); }
    void ActionEditRedoExecute() { UndoRedo(1); }
    // One undo (0) or redo (1) step; none while Space or the hand pans the view, or while the
    // artist keeps a transform open.
    void UndoRedo(int mode);

    // The selected pixels (or objects) to the clipboard and out of the layer; a locked layer is
    // refused with a warning and keeps them.
    void DoCut();
    void DoCopy();
    // The page as it shows inside the selection to the clipboard.
    void ActionEditCopyMergedExecute();
    // The selection, or the layer, filled with the foreground colour.
    // The pattern fill dialog over the active document window; nothing without one.
    void ActionEditFillPatExecute();
    void ActionEditFillExecute();
    // Every draft layer of the page deleted, one undo step.
    void ActionEditDeleteDraftExecute();
    // The clipboard's picture as a new layer; on a vector layer, copied or cut objects.
    void DoPaste();
    void LayerClear();
    void ActionEditClearExecute();

    CVectorClipboard& VectorClipboard() { return m_vectors; }

private:
    // Whether the active document's active layer is one whose pixels these commands work on.
    bool OnRasterLayer() const;
    bool CanPaste() const;

    CCommandShell& m_shell;
    CShellVectorClipHost m_clipHost;
    CVectorClipboard m_vectors;
};

} // namespace kiln

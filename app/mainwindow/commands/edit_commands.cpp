/*
 * Runs the Edit menu's commands on the active document. Commands that change the page mostly get
 * it from DocumentToChange, which may answer null, while copying and undo take the active document
 * directly. Cut, copy and paste then split by layer kind: pixels go through page events run by the
 * document, objects through m_vectors. Page events that change something return update bits, which
 * are passed to the status host, and the menu handlers finish with AfterSelectMenu.
 */
#include "app/mainwindow/commands/edit_commands.h"

#include "app/document/doc_host.h"
#include "app/document/document.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/commands/page_change_guard.h"
#include "app/toolpanels/tool_panel_set.h"
#include "core/base/key_state.h"
#include "core/base/system_dialogs.h"
#include "core/commands/clipboard_commands.h"
#include "core/commands/command_ids.h"
#include "core/commands/layer_content_commands.h"
#include "core/commands/page_commands.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo_apply.h"
#include "core/engine/manga_update.h"
#include "core/text/message_catalogue.h"
#include "platform/clipboard.h"

namespace kiln {

void CEditCommands::Register(CCommandRegistry& registry) {
    registry.Add(Command(kActionEditUndo, this, &CEditCommands::ActionEditUndoExecute));
    registry.Add(Command(kActionEditRedo, this, &CEditCommands::ActionEditRedoExecute));
    const auto onRaster = [this] { return OnRasterLayer(); };
    registry.Add(Command(kActionEditCut, this, &CEditCommands::DoCut));
    registry.Add(Command(kActionEditCopy, this, &CEditCommands::DoCopy));
    registry.Add(Command(kActionEditCopyMerged, this, &CEditCommands::ActionEditCopyMergedExecute));
    registry.Add(Command(kActionEditFill, this, &CEditCommands::ActionEditFillExecute));
    TCommand fillPattern = Command(kActionEditFillPat, this, &CEditCommands::ActionEditFillPatExecute);
    fillPattern.enabled = [this] { return m_shell.ActiveDocument() != nullptr; };
    registry.Add(std::move(fillPattern));
    registry.Add(Command(kActionEditDeleteDraft, this, &CEditCommands::ActionEditDeleteDraftExecute));
    TCommand paste = Command(kActionEditPaste, this, &CEditCommands::DoPaste);
    paste.enabled = [this] { return CanPaste(); };
    registry.Add(std::move(paste));
    TCommand clear = Command(kActionEditClear, this, &CEditCommands::ActionEditClearExecute);
    clear.enabled = onRaster;
    registry.Add(std::move(clear));
}

// Only an active vector layer answers false. Having no document or no active layer counts as
// raster, so the callers check for a document themselves.
bool CEditCommands::OnRasterLayer() const {
    CDocument* document = m_shell.ActiveDocument();
    if (!document) return true;
    const CMangaLayer* layer = document->Page().ActiveLayer();
    return !layer || !layer->TypeVector();
}

// On a vector layer the clipboard must hold an image or vector objects. On a raster layer the
// clipboard is not consulted, so Paste stays enabled whatever it holds.
bool CEditCommands::CanPaste() const {
    return OnRasterLayer() || ClipboardIsImage() || ClipboardHoldsVectorObjects();
}

// Both directions share this path and differ only in mode. EndFloating comes last in the test
// because it settles floating work: with Space down or the hand active it is never reached, and
// the transform stays as it is. If it answers false, no step is taken.
void CEditCommands::UndoRedo(int mode) {
    CDocument* document = m_shell.ActiveDocument();
    if (!document) return;
    // Space pans the view; a step taken under the hand would move the page away from it.
    if (IsKeydown(kSpaceKey) || document->InHandMode() || !m_shell.EndFloating()) return;
    // muUndoList is added to whatever the step returns, so the list refreshes even when the step
    // reports no other change.
    m_shell.Host().status.FormUpdate(document->UndoRedoAct(mode) | muUndoList);
    m_shell.AfterSelectMenu();
}

void CEditCommands::DoCut() {
    CDocument* document = DocumentToChange(m_shell);
    if (!document) return;
    const CMangaEngine& page = document->Page();
    // Checked before the split, so a locked layer stops both kinds of cut, and the clipboard is
    // left alone.
    if (page.LayerLocked(page.ActiveIndex())) {
        ShowDialog(S(MsgLayerLocked), DT_Warning, DB_OK);
        return;
    }
    if (OnRasterLayer())
        m_shell.Host().status.FormUpdate(document->Run(EventCut));
    else
        m_vectors.SetClipboardCut();
    m_shell.AfterSelectMenu();
}

void CEditCommands::DoCopy() {
    // Copying leaves the page unchanged, so the active document is enough and no layer lock is
    // checked.
    CDocument* document = m_shell.ActiveDocument();
    if (!document) return;
    if (OnRasterLayer()) {
        document->Run(EventCopy);
        // The clipboard holds pixels now: objects cut before lose their marks.
        m_vectors.ChangeCutState();
    } else {
        m_vectors.SetClipboardCopy();
    }
    m_shell.AfterSelectMenu();
}

void CEditCommands::ActionEditCopyMergedExecute() {
    CDocument* document = m_shell.ActiveDocument();
    if (!document) return;
    // Runs for raster and vector layers alike, unlike DoCopy, which chooses by the active layer.
    document->Run(EventCopyCombined);
    // The clipboard holds pixels now: objects cut before lose their marks.
    m_vectors.ChangeCutState();
    m_shell.AfterSelectMenu();
}

void CEditCommands::ActionEditFillPatExecute() {
    CToolPanelSet* tools = m_shell.ToolWindows();
    // DocumentToChange serves only as a condition here: the popup opens on the brush panel, and
    // nothing is filled by this method itself.
    if (!tools || !DocumentToChange(m_shell)) return;
    tools->Brush().PropPopupTexture();
    m_shell.AfterSelectMenu();
}

void CEditCommands::ActionEditFillExecute() {
    if (CDocument* document = DocumentToChange(m_shell)) {
        CWaitCursor wait;
        // The foreground colour is the dispatcher's.
        m_shell.Host().status.FormUpdate(
            document->Run([](CMangaEvent* event) { return EventLayerFill(event); }));
    }
    // Outside the block, so the menu refresh also runs when there was no document to change.
    m_shell.AfterSelectMenu();
}

void CEditCommands::ActionEditDeleteDraftExecute() {
    CDocument* document = DocumentToChange(m_shell);
    if (!document) return;
    m_shell.Host().status.FormUpdate(document->Run(EventDraftDelete));
    m_shell.AfterSelectMenu();
}

void CEditCommands::DoPaste() {
    CDocument* document = DocumentToChange(m_shell);
    if (!document) return;
    // Objects are pasted only when the active layer is vector and the clipboard holds no image. An
    // image on the clipboard therefore takes the pixel path even on a vector layer.
    if (!OnRasterLayer() && !ClipboardIsImage()) {
        CWaitCursor wait;
        m_vectors.PasteClipboard();
    } else {
        // The canvas and navigator resize bits are added whatever the event returns.
        m_shell.Host().status.FormUpdate(document->Run(EventPaste) | muCanvasResize | muNaviResize);
    }
    m_shell.AfterSelectMenu();
}

// Clears without the menu refresh, which ActionEditClearExecute adds. The layer kind is tested
// again because a direct call does not pass the registry's predicate.
void CEditCommands::LayerClear() {
    CDocument* document = DocumentToChange(m_shell);
    if (!document || !OnRasterLayer()) return;
    CWaitCursor wait;
    m_shell.Host().status.FormUpdate(document->Run(EventLayerClear));
}

void CEditCommands::ActionEditClearExecute() {
    LayerClear();
    m_shell.AfterSelectMenu();
}

} // namespace kiln

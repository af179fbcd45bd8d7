#pragma once
// One open document: the controller it owns (page, canvas view, undo history, input dispatcher)
// and what a document adds to it: the path it is saved at (the page's title) and the name it
// shows before it has one, whether it asks before closing unedited, its auto-save state and
// folder id, and the roads that save it. What only a window does (the canvas's repaint, layout and
// zoom, the floating work with its panels, the caption, the progress display, the question that
// settles floating work, the save-as dialog) it asks of the window that shows it, and those calls
// pass through it: the shell, the commands and the panels hold documents, never their windows.
#include "app/document/doc_input_rules.h"
#include "app/document/doc_save.h"
#include "app/document/document_window.h"
#include "app/document/drawing_state.h"
#include "app/document/new_page.h"
#include "app/document/untitled_number.h"
#include "core/control/marlet_child.h"
#include "core/fileio/manga_auto_save.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace kiln {

class CMangaEventMouse;
class CMangaSystem;
class CMangaView;
class CMangaViewBase;
class CTablet;

class CDocument {
public:
    // drawing: what it shares with every other open document. Throws std::bad_alloc when there is
    // no memory for the controller. The shell owns its documents; a window shows one (ShowIn).
    CDocument(const TDocHost& host, const TDrawingState& drawing);
    ~CDocument();
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // Names the document for the length of the run and is never given to another one, so that a
    // clipboard record outliving its document names nothing.
    uint32_t Serial() const { return m_serial; }
    // Set once the shell has given the document its first view.
    bool Ready() const { return m_ready; }
    void SetReady() { m_ready = true; }

    const TDrawingState& Drawing() const { return m_drawing; }
    MarletChild& Child() { return m_child; }
    const MarletChild& Child() const { return m_child; }
    CMangaEngine& Page() const { return *m_child.Page(); }
    // Its revision tells auto-save whether the page changed.
    CMangaUndo& History() const { return *m_child.Undo(); }
    // The input dispatcher, for the window that feeds it pointer, pen and wheel input.
    CMangaEvent& Dispatcher() const { return m_dispatcher; }
    // Runs a page command on this document: an Event… entry or another function that takes the
    // input dispatcher first (by pointer or by reference), or one of the dispatcher's members,
    // with the arguments that follow it. Answers what the command answers (mostly update bits).
    template <class Command, class... Args> decltype(auto) Run(Command&& command, Args&&... args) const {
        if constexpr (std::is_invocable_v<Command, CMangaEvent*, Args...>)
            return std::invoke(std::forward<Command>(command), &m_dispatcher, std::forward<Args>(args)...);
        else
            return std::invoke(std::forward<Command>(command), m_dispatcher, std::forward<Args>(args)...);
    }
    // The canvas view the program's view factory made for the controller.
    CMangaView& View() const;
    // The window that shows the document: set by the window as it is made, and taken away (null)
    // as it goes. Nothing asks a document without a window.
    CDocumentWindow& Window() const { return *m_window; }
    void ShowIn(CDocumentWindow* window) { m_window = window; }

    // The page ---------------------------------------------------------------------------------
    // Resets the page to the blank page asked for, with an empty undo history; false when the
    // page cannot be had (memory): the document is then of no use.
    bool InitializePage(const TNewDocument& page);
    // A page a reader made replaces the blank one, with its history empty; path is the file it
    // was read from, empty for a picture imported as a new page. A null page changes nothing.
    void AdoptPage(std::unique_ptr<CMangaEngine> page, const std::wstring& path);
    // Recovery: the page read from an auto-save folder, the folder's id as the document's own,
    // the document's path as the page's title; the document asks before closing even unedited.
    void TakeRecoveredPage(std::unique_ptr<CMangaEngine> page, const std::string& id,
                           const std::wstring& path);
    // The display profile the platform remembers becomes the page's.
    void UpdateDisplayProfile();

    // What the shell's rules read ------------------------------------------------------------------
    // A pointer button is pressed on the canvas (the tool state machine's pressed flag).
    bool ButtonPressed() const;
    // A layer, part or object move waits for Enter or Esc: the page holds the hole it lifted.
    bool MovePending() const;
    // A free or mesh transform floats over the page in the view.
    bool TransformMode() const;
    // The view computes or shows a filter preview.
    bool FilterPreview() const;
    // A filter preview, or the progress window around one of the window's long writes.
    bool Busy() const;
    // The pointer is panning or rotating the view.
    bool InHandMode() const;
    // The open transform moved, turned, scaled, flipped or bent the lifted pixels.
    bool TransformEnabled() const;
    // What the main window's menus read of the document when one opens.
    TDocMenuFacts MenuFacts() const;
    // A step is stored to undo (redo), no polygon points are pending and no button is held on
    // the canvas.
    bool CanUndo() const;
    bool CanRedo() const;
    // A brush stroke is being drawn.
    bool StrokeRunning() const;
    // What the rule of which input a busy document takes reads.
    TDocBusyState BusyState() const;
    // The tool state machine: where the pointer was pressed and snapped, the pending moves.
    const CMangaEventMouse& Mouse() const;
    // The drawing settings the page's tools read; null only in a developer's bench.
    const CMangaSystem* Settings() const;
    // No key is held that the tools read (the key history is empty).
    bool NoKeyHeld() const;
    // No held-key mode (hand, zoom, eyedropper...) is on.
    bool KeyModeIdle() const;

    // Input ------------------------------------------------------------------------------------
    // A key goes down or up on the page's tools; answers the update bits.
    int KeyDown(uint16_t key);
    int KeyUp(uint16_t key);
    // The canvas shows the cursor of the tool and the held keys.
    void ShowToolCursor();
    // Between gestures: the press, stroke, polygon and key states rest.
    void ResetInputStates();
    // The pen reader strokes read pressure from; null for none.
    void SetTablet(CTablet* tablet);
    // An anchor drag in progress ends where it is.
    void EndAnchorOperation();

    // Of the last key event; an Alt release long after it goes to the dispatcher.
    uint32_t KeyTick() const { return m_keyTick; }
    void SetKeyTick(uint32_t tick) { m_keyTick = tick; }

    // What the window does for the document (see CDocumentWindow) -------------------------------
    void FormCreate() { Window().FormCreate(); }
    void FirstView(bool fitZoom) { Window().FirstView(fitZoom); }
    void UpdateView() { Window().UpdateView(); }
    void FormResize() { Window().FormResize(); }
    void DoResize(bool notify) { Window().DoResize(notify); }
    void FitScrollBars() { Window().FitScrollBars(); }
    void DisplayLayerPreview(int layer) { Window().DisplayLayerPreview(layer); }
    void UpdateViewDirty() { Window().UpdateViewDirty(); }
    CMangaViewFilter& ViewFilter() { return Window().ViewFilter(); }
    void ZoomIn(bool centred) { Window().ZoomIn(centred); }
    void ZoomOut(bool centred) { Window().ZoomOut(centred); }
    void Zoom(double zoom) { Window().Zoom(zoom); }
    void FitWindow() { Window().FitWindow(); }
    void TurnView(TViewTurn turn) { Window().TurnView(turn); }
    void EndPendingFigure() { Window().EndPendingFigure(); }
    int LayerMoveDone() { return Window().LayerMoveDone(); }
    int LayerMoveCancel() { return Window().LayerMoveCancel(); }
    void BeginTransforming(int kind) { Window().BeginTransforming(kind); }
    bool ApplyTransform() { return Window().ApplyTransform(); }
    void CancelTransform() { Window().CancelTransform(); }
    void StartRulerDirection(int x, int y) { Window().StartRulerDirection(x, y); }
    void StartRulerNone() { Window().StartRulerNone(); }
    CViewWindow* ViewWindow() { return Window().ViewWindow(); }
    void UpdateCaption() { Window().UpdateCaption(); }
    void UpdateCursor(int toolCursor) { Window().UpdateCursor(toolCursor); }
    void ClearKeyState() { Window().ClearKeyState(); }
    int UndoRedoAct(int mode) { return Window().UndoRedoAct(mode); }
    bool AddImage(const std::wstring& path) { return Window().AddImage(path); }

    // Saving and closing -------------------------------------------------------------------------
    // Its path, or "Untitled" before it has one.
    std::wstring Title() const;
    // The page as the artist knows it: its path, or its numbered untitled name.
    std::wstring ShownTitle();
    // Set when the document was reopened from its auto-save files or its colour settings
    // changed: it asks before closing even without an edit.
    bool NeedsSave() const { return m_needsSave; }
    void SetNeedsSave(bool needed) { m_needsSave = needed; }
    CMangaAutoSave& AutoSaveState() { return m_autoSave; }
    const std::string& AutoSaveId() const { return m_autoSaveId; }
    // The document's auto-save folder is named after the second it was made (seconds since the
    // epoch), unless an open document holds that name already.
    void NewAutoSaveId(int64_t nowSeconds);

    CDocSave& Saver() { return m_save; }
    bool SaveProject() { return m_save.SaveProject(); }
    bool SaveProject(const std::wstring& path, bool addRecent) { return m_save.SaveProject(path, addRecent); }
    bool SaveProjectFolder(const std::wstring& folder) { return m_save.SaveProjectFolder(folder); }
    bool ProjectManaged() { return m_save.ProjectManaged(); }
    // The close question (offering to save an edited page): false keeps the document open. It
    // removes nothing: a quit cancelled at a later document leaves this one open, and its
    // recovery copy must stay.
    bool FormCloseQuery() { return m_save.FormCloseQuery(); }
    // The document goes for good, its close question answered: its auto-save copy and folder go.
    void DiscardRecovery() { m_save.DiscardRecovery(); }

private:
    static std::unique_ptr<CMangaViewBase> NewCanvasView(CMangaView** made);
    static uint32_t NextSerial() {
        static std::atomic<uint32_t> next{1};
        return next++;
    }

    CDocumentWindow* m_window = nullptr;
    const TDocHost m_host;
    const TDrawingState m_drawing;
    const uint32_t m_serial = NextSerial();
    // The canvas view, made here so that the document knows its kind; the controller owns it.
    CMangaView* m_view = nullptr;
    MarletChild m_child;
    CMangaEvent& m_dispatcher = *m_child.Event();
    CMangaAutoSave m_autoSave;
    std::string m_autoSaveId;
    bool m_needsSave = false;
    bool m_ready = false;
    uint32_t m_keyTick = 0;
    CUntitledNumber m_untitled;
    CDocSave m_save;
};

} // namespace kiln

#pragma once
// What a document asks of the window that shows it: its creation steps and first view, the
// canvas's repaint, layout, zoom and turn, the work that floats over the canvas (figures being
// clicked together, layer moves, transforms with their panels, ruler placing), the
// steps that end in the caption (undo, redo), the progress display around a long write, the
// question that settles floating work, coming to the front, the view's memory around a save and
// the save-as dialog. The document window widget implements it; tests hand a fake.
#include "app/document/doc_menu_facts.h"
#include "app/document/save_as_dialog.h"
#include "core/base/progress.h"

#include <string>

namespace kiln {

class CMangaViewFilter;
class CViewWindow;

// How the View menu turns the view: mirrored or not, its rotation back to 0, rotation and mirror
// cleared, one rotation step (the view settings' step) to the left or to the right.
enum class TViewTurn { Mirror, Upright, ClearRotMirror, Left, Right };

class CDocumentWindow {
public:
    virtual ~CDocumentWindow() = default;

    // The creation steps, once the window sits in the main window's MDI area: its size and its
    // place below the windows before it, its controls and the first layout of its view.
    virtual void FormCreate() = 0;
    // The first view of a new page: with fitZoom a page larger than the window opens one zoom
    // step below the fit; the page is centred.
    virtual void FirstView(bool fitZoom) = 0;

    // Repaint, relayout (with a note to the navigator when notify is true), and the scroll bars
    // fitted to the view and corrected.
    virtual void UpdateView() = 0;
    virtual void FormResize() = 0;
    virtual void DoResize(bool notify) = 0;
    virtual void FitScrollBars() = 0;
    // Shows one layer's image over the canvas.
    virtual void DisplayLayerPreview(int layer) = 0;
    // The page's merged image and the view's caches are dropped and the canvas repainted.
    virtual void UpdateViewDirty() = 0;
    // The view's filter-preview part: the work images a filter dialog previews on.
    virtual CMangaViewFilter& ViewFilter() = 0;
    // Zoom commands; centred keeps the window centre, else the point under the pointer.
    virtual void ZoomIn(bool centred) = 0;
    virtual void ZoomOut(bool centred) = 0;
    virtual void Zoom(double zoom) = 0;
    virtual void FitWindow() = 0;
    // The view turns as asked and is repainted; the caption follows.
    virtual void TurnView(TViewTurn turn) = 0;

    // Floating work: a floating layer move (the answers are update bits) and a free or mesh
    // transform.
    // A polygon, line or curve still being clicked together is put down (or a lone point dropped).
    virtual void EndPendingFigure() = 0;
    virtual int LayerMoveDone() = 0;
    virtual int LayerMoveCancel() = 0;
    // A free (kind 0) or mesh (kind 1) transform of the active layer begins, and the window shows
    // its panel with the interpolation and anchor kept in the settings; nothing when the layer
    // lifts nothing.
    virtual void BeginTransforming(int kind) = 0;
    // Commits the transform; false when it stays open.
    virtual bool ApplyTransform() = 0;
    virtual void CancelTransform() = 0;
    // Placing a parallel ruler starts: its handle at page point (x, y), the pointer then turns it.
    virtual void StartRulerDirection(int x, int y) = 0;
    // Placing a ruler stops and the brush snap goes off.
    virtual void StartRulerNone() = 0;

    // The canvas the input dispatcher draws on and measures against.
    virtual CViewWindow* ViewWindow() = 0;
    // The caption follows the page, the view and the held keys.
    virtual void UpdateCaption() = 0;
    // The canvas shows the cursor of a TToolCursor value.
    virtual void UpdateCursor(int toolCursor) = 0;
    // The input dispatcher forgets every held key, as after a menu took the keyboard.
    virtual void ClearKeyState() = 0;
    // One undo (mode 0) or redo (mode 1) step; its update bits.
    virtual int UndoRedoAct(int mode) = 0;
    // The picture file at path becomes a new layer of the page at the picture's depth, with one
    // undo record; false, nothing changed, when the file holds no picture the program reads.
    virtual bool AddImage(const std::wstring& path) = 0;

    // The progress window is up around one of the window's long writes.
    virtual bool InProgress() const = 0;
    // Settles an open free or mesh transform as the artist answers "Apply Transform?" and commits
    // a floating layer move; false when the artist keeps the transform open (Cancel), and the
    // save or close asked for stops.
    virtual bool SettleFloating() = 0;
    // The window comes to the front of the document area, restored if it was minimised, so that
    // a question about its page shows which page it means.
    virtual void BringForward() = 0;

    // Memory for the writers: the view's scroll cache is emptied before every save; its bitmaps
    // are shrunk while a ".wqm" is written and rebuilt at the window's size afterwards.
    virtual void ClearScrollCache() = 0;
    virtual void ShrinkViewForSave() = 0;
    virtual void RestoreViewAfterSave() = 0;

    // The progress window around a long write, and the callback that feeds it.
    virtual void BeforeProgress(bool cancellable) = 0;
    virtual void AfterProgress() = 0;
    virtual TProgressCallback Progress() = 0;

    // The save-as dialog owned by the window: the path chosen, empty when it was dismissed.
    virtual std::wstring AskSaveAsPath(const TSaveAsDialogSetup& setup) = 0;
};

} // namespace kiln

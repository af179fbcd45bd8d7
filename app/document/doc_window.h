#pragma once
// The document window as the main window's commands, update bits and open road reach it: each
// call acts on the window's own page, view, undo history or input dispatcher. The document window
// widget implements it; the main window finds it behind the MDI area's active sub-window.
#include "app/document/doc_menu_facts.h"
#include "core/engine/layer_types.h"
#include "core/image/pixel_types.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace kiln {

class CDocument;
class CMangaEngine;
class CMangaEvent;
class CMangaUndo;
class CMangaViewFilter;

// How the View menu turns the view: mirrored or not, its rotation back to 0, rotation and mirror
// cleared, one rotation step (the view settings' step) to the left or to the right.
enum class TViewTurn { Mirror, Upright, ClearRotMirror, Left, Right };

// A blank page as File > New and the project window ask for it.
struct TNewDocument {
    int width = 2000;
    int height = 2000;
    int dpi = 600;
    TLayerType layerType = Layer32bpp;
    // With it the page has a plain background of that colour instead of the checkerboard.
    bool background = false;
    TBpp32 backgroundColor = Bpp32(0xFFFFFFFFu);
    // Comic page guide 0..3, any other number none.
    int comicTemplate = -1;
};

class CDocWindow {
public:
    virtual ~CDocWindow() = default;

    // Names the window for the length of the run and is never given to another one, so that a
    // clipboard record outliving its document names nothing.
    uint32_t Serial() const { return m_serial; }

    // The document the window shows.
    virtual CDocument& Document() = 0;
    // The page, whose title is the document's path ("Untitled" before it has one).
    virtual CMangaEngine& Page() = 0;
    // Its undo history; the revision tells auto-save whether the page changed.
    virtual CMangaUndo& History() = 0;
    virtual std::string AutoSaveId() const = 0;
    virtual bool TransformMode() const = 0;
    // The view computes or shows a filter preview.
    virtual bool FilterPreview() const = 0;

    // Set once the main window has given the window its first view.
    virtual bool Ready() const = 0;
    virtual void SetReady() = 0;
    // The creation steps, once the window sits in the main window's MDI area: its size and its
    // place below the windows before it, its controls and the first layout of its view.
    virtual void FormCreate() = 0;
    // Resets the page to the blank page asked for, with an empty undo history; false when the
    // page cannot be had (memory): the window is then of no use.
    virtual bool InitializePage(const TNewDocument& page) = 0;
    // A page a reader made replaces the window's blank one, with its history empty; path is the
    // file it was read from, empty for a picture imported as a new page.
    virtual void AdoptPage(std::unique_ptr<CMangaEngine> page, const std::wstring& path) = 0;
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

    // Floating work: an anchor drag, a floating layer move (the answers are update bits) and a
    // free or mesh transform.
    virtual void EndAnchorOperation() = 0;
    // A polygon, line or curve still being clicked together is put down (or a lone point dropped).
    virtual void EndPendingFigure() = 0;
    virtual int LayerMoveDone() = 0;
    virtual int LayerMoveCancel() = 0;
    virtual bool TransformEnabled() const = 0;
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
    // The page's input dispatcher, which the edit commands take.
    virtual CMangaEvent& Dispatcher() const = 0;
    // The view turns as asked and is repainted; the caption follows.
    virtual void TurnView(TViewTurn turn) = 0;

    // The pointer is panning or rotating the view.
    virtual bool InHandMode() const = 0;
    // The input dispatcher forgets every held key, as after a menu took the keyboard.
    virtual void ClearKeyState() = 0;
    // One undo (mode 0) or redo (mode 1) step; its update bits.
    virtual int UndoRedoAct(int mode) = 0;

    // Saving: the page's title (its path, or "Untitled"); saving in place, with the file and
    // its folder entering the recent lists when addRecent is set; save as, through the
    // window's dialog; whether the page belongs to the project the project window shows.
    virtual std::wstring Title() const = 0;
    virtual bool SaveProject(const std::wstring& path, bool addRecent) = 0;
    virtual bool SaveProject() = 0;
    // Save as, its dialog starting in folder.
    virtual bool SaveProjectFolder(const std::wstring& folder) = 0;
    virtual bool ProjectManaged() = 0;
    // The picture file at path becomes a new layer of the page at the picture's depth, with one
    // undo record; false, nothing changed, when the file holds no picture the program reads.
    virtual bool AddImage(const std::wstring& path) = 0;

    // What the main window's menus read of the window when one opens.
    virtual TDocMenuFacts MenuFacts() const = 0;

private:
    static uint32_t NextSerial() {
        static std::atomic<uint32_t> next{1};
        return next++;
    }
    const uint32_t m_serial = NextSerial();
};

} // namespace kiln

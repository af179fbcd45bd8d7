#pragma once
// What applying an undo or redo step asks of the document window around the page: the canvas
// view's repaints, the refresh after a layer changed (its caches, the page's copy of it, the
// view's dirty area and the edited flags) and the progress display of long steps. The view
// library implements it; the engine only calls it.
#include "core/base/progress.h"

namespace kiln {

class CMangaLayer;

class CUndoRedoView {
public:
    virtual ~CUndoRedoView() = default;

    // The whole view needs redrawing; UpdateView repaints what is dirty now.
    virtual void AddDirty() = 0;
    virtual void UpdateView() = 0;
    // Repaints one page rectangle now.
    virtual void UpdateViewPart(int x, int y, int w, int h) = 0;
    // Centres the view on the page, after the page changed size.
    virtual void SetViewCenter() = 0;

    // After a change inside a rectangle of a layer (layer pixels).
    virtual void LayerEdit(CMangaLayer* layer, int x, int y, int w, int h) = 0;
    // After a change of the whole layer (its thumbnail rebuilt).
    virtual void LayerEdit(CMangaLayer* layer) = 0;
    // The same with a flag passed on to the layer update: whether it is the active layer.
    virtual void LayerEdit(CMangaLayer* layer, bool activeLayer) = 0;

    // Around a long step: the progress window and its callback.
    virtual void BeforeProgress(bool cancellable) = 0;
    virtual void AfterProgress() = 0;
    virtual TProgressCallback Progress() = 0;
};

} // namespace kiln

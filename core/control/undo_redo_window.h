#pragma once
// What an undo or redo step asks of the window around its page, answered by a document's
// canvas view: its repaints, the refresh of a restored layer (CMangaAfter) and the wait cursor
// around long steps. Made for one step and dropped after it.
#include "core/base/ui_services.h"
#include "core/engine/undo_redo_view.h"

namespace kiln {

class CMangaViewBase;
class CViewWindow;

class CUndoRedoWindow : public CUndoRedoView {
public:
    // Neither is owned; the window may be null (nothing is shown).
    CUndoRedoWindow(CMangaViewBase* view, CViewWindow* window) : m_view(view), m_window(window) {}

    void AddDirty() override;
    void UpdateView() override;
    void UpdateViewPart(int x, int y, int w, int h) override;
    void SetViewCenter() override;
    void LayerEdit(CMangaLayer* layer, int x, int y, int w, int h) override;
    void LayerEdit(CMangaLayer* layer) override;
    void LayerEdit(CMangaLayer* layer, bool activeLayer) override;
    // A long step shows the wait cursor; it reports no progress.
    void BeforeProgress(bool cancellable) override;
    void AfterProgress() override;
    TProgressCallback Progress() override { return nullptr; }

private:
    CMangaViewBase* m_view;
    CViewWindow* m_window;
    TCursor m_cursor = 0;
};

} // namespace kiln

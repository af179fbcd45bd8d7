/*
 * Passes the repaint requests of an undo or redo step to the view, and the layer refreshes to
 * CMangaAfter, adding the stored window where a repaint needs it. The view is called without a
 * check, so it must not be null and must outlive this object.
 */
#include "core/control/undo_redo_window.h"

#include "core/control/manga_after.h"
#include "core/control/manga_view_base.h"
#include "core/control/update_view_state.h"

namespace kiln {

void CUndoRedoWindow::AddDirty() {
    m_view->AddDirty();
}

void CUndoRedoWindow::UpdateView() {
    m_view->UpdateView(m_window);
}

void CUndoRedoWindow::UpdateViewPart(int x, int y, int w, int h) {
    CUpdateViewState state;
    m_view->UpdateViewPart(m_window, x, y, w, h, state);
}

void CUndoRedoWindow::SetViewCenter() {
    m_view->SetViewCenter();
}

void CUndoRedoWindow::LayerEdit(CMangaLayer* layer, int x, int y, int w, int h) {
    CMangaAfter::LayerEdit(m_view, layer, x, y, w, h);
}

void CUndoRedoWindow::LayerEdit(CMangaLayer* layer) {
    CMangaAfter::LayerEdit(m_view, layer);
}

void CUndoRedoWindow::LayerEdit(CMangaLayer* layer, bool activeLayer) {
    CMangaAfter::LayerEdit(m_view, layer, activeLayer);
}

// There is room for one saved cursor, so a second call before AfterProgress would lose the first.
void CUndoRedoWindow::BeforeProgress(bool) {
    m_cursor = BeginWaitCursor();
}

void CUndoRedoWindow::AfterProgress() {
    EndWaitCursor(m_cursor);
}

} // namespace kiln

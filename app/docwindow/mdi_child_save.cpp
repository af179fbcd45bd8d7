// TMDIChild: floating work settled before commands and saves, what saving asks of the window,
// and the close.
#include "app/docwindow/mdi_child.h"

#include "app/document/doc_paths.h"
#include "app/document/transform_question.h"
#include "app/docwindow/doc_canvas.h"
#include "app/docwindow/save_as_file_dialog.h"
#include "core/control/manga_align.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/progress_hooks.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_update.h"
#include "core/view/manga_view.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

// Floating work -------------------------------------------------------------------------------------

void TMDIChild::EndPendingFigure() {
    Apply(m_dispatcher.EndPendingFigure(m_canvas, false));
}

// The returned update bits are not applied here; SettleFloating, for one, passes them straight to
// Apply.
int TMDIChild::LayerMoveDone() {
    return m_dispatcher.Mouse().OnLayerMoveDone();
}

int TMDIChild::LayerMoveCancel() {
    // Read before the cancel runs, so that it describes the move being cancelled and not the state
    // left afterwards.
    const bool pending = m_document.MovePending();
    kiln::CMangaEventMouse& mouse = m_dispatcher.Mouse();
    const int bits = mouse.OnLayerMoveCancel();
    // The canvas shows what the cancel put back, a turn of objects too, which answers no bits.
    if (pending) UpdateViewDirty();
    return bits;
}

void TMDIChild::StartRulerDirection(int x, int y) {
    kiln::CMangaAlign& align = m_document.Drawing().align;
    align.SetBrush(kiln::AlignBrushPara);
    align.setting = true;
    align.paraX = x;
    align.paraY = y;
    m_host.status.FormUpdate(kiln::muAlignControl);
    // On a busy page the ruler state and the align panel are already up to date; just the repaint
    // and the caption are skipped.
    if (PageRef().busy) return;
    UpdateView();
    UpdateCaption();
}

void TMDIChild::StartRulerNone() {
    kiln::CMangaAlign& align = m_document.Drawing().align;
    align.SetBrush(kiln::AlignBrushNone);
    align.setting = false;
    m_host.status.FormUpdate(kiln::muAlignControl);
    if (PageRef().busy) return;
    UpdateView();
    UpdateCaption();
}

// Saving --------------------------------------------------------------------------------------------

bool TMDIChild::SettleFloating() {
    // The transform is settled first. If it stays open, the false return leaves the layer move
    // untouched, and the caller must not go on as if everything were settled.
    if (!EndTransformAsking(m_document)) return false;
    Apply(LayerMoveDone());
    return true;
}

void TMDIChild::BringForward() {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Without an enclosing MDI area there is no active subwindow to set, so the widget is merely
    // raised among its siblings.
    if (!sub || !sub->mdiArea()) {
        raise();
        return;
    }
    // A minimized window is restored first, since activating it alone would not bring back its
    // normal size.
    if (sub->isMinimized()) sub->showNormal();
    sub->mdiArea()->setActiveSubWindow(sub);
}

void TMDIChild::ClearScrollCache() {
    View().DisposeScrollCache();
}

void TMDIChild::ShrinkViewForSave() {
    int width = 0;
    int height = 0;
    // The call requires both outputs, but they are dropped: RestoreViewAfterSave takes the size
    // from the canvas as it is by then.
    View().ArrangeHeapBeforeSave(&width, &height);
}

void TMDIChild::RestoreViewAfterSave() {
    View().ArrangeHeapAfterSave(m_canvas->DeviceWidth(), m_canvas->DeviceHeight());
    UpdateView();
}

// Pair each call with AfterProgress. The cursor is kept in a member between the two, so a nested
// call would overwrite the one still to be restored.
void TMDIChild::BeforeProgress(bool cancellable) {
    m_inProgress = true;
    m_progressCursor = kiln::BeginWaitCursor();
    // Saves report through the program's progress window, which shows itself once the work has
    // run for a while: its clock starts here, not at whatever work used it last.
    if (kiln::CProgressWindow* window = kiln::ProgressWindow()) {
        window->Initialize();
        window->SetCancelEnabled(cancellable);
    }
}

void TMDIChild::AfterProgress() {
    // The window pointer is fetched again and tested again, so the cursor and the flag are reset
    // even when there is no progress window.
    if (kiln::CProgressWindow* window = kiln::ProgressWindow()) window->Hide();
    kiln::EndWaitCursor(m_progressCursor);
    m_inProgress = false;
}

std::wstring TMDIChild::AskSaveAsPath(const kiln::TSaveAsDialogSetup& setup) {
    return kiln::ExecSaveAsDialog(this, setup);
}

// Closing -------------------------------------------------------------------------------------------

void TMDIChild::closeEvent(QCloseEvent* event) {
    // A refused query ignores the event, which keeps the window open, and FormClose is not
    // reached.
    if (!m_document.FormCloseQuery()) {
        event->ignore();
        return;
    }
    m_document.Saver().FormClose();
    event->accept();
}

/*
 * Brackets a canvas edit: a scope object starts the progress display and ends it on every way out,
 * a wrapped hook takes the undo record once cancelling is shut off, and a last call brings the
 * view and the panels up to date.
 */
#include "app/mainwindow/commands/canvas_command_frame.h"

#include "app/document/document.h"
#include "app/document/panels.h"
#include "app/mainwindow/commands/command_shell.h"
#include "core/commands/command_frame.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_update.h"
#include "core/view/manga_view.h"

namespace kiln {

CCanvasProgress::CCanvasProgress(bool cancellable) {
    BeforeProgress(cancellable);
}

CCanvasProgress::~CCanvasProgress() {
    AfterProgress();
}

TProgressCallback CCanvasProgress::Callback() const {
    return MangaCallback();
}

std::function<bool()> RecordWhenWhole(std::function<bool()> push) {
    // The closure owns push, so the hook can outlive this call. Its answer passes through
    // unchanged, but Cancel stays off even when push answers false.
    return [push = std::move(push)] {
        DisableCancelProgress();
        return push();
    };
}

void AfterCanvasEdit(CCommandShell& shell, CDocument& document, bool centre) {
    if (centre) document.View().SetViewCenter();
    document.FormResize();
    document.Page().Edit();
    TPanels& panels = shell.Panels();
    if (panels.FormNavi) panels.FormNavi->FormResize();
    if (panels.FormLayer) {
        panels.FormLayer->UpdateControl();
        panels.FormLayer->FormResize();
    }
    if (panels.FormObject) panels.FormObject->FormResize();
    shell.Host().status.FormUpdate(muUndoList);
}

} // namespace kiln

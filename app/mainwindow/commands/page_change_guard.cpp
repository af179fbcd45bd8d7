/*
 * Decides whether the active document may be changed now and tells the artist when it may not.
 * DocumentToChange refuses through TellRefused, which other callers can also use with a command's
 * id to get a more exact reason.
 */
#include "app/mainwindow/commands/page_change_guard.h"

#include "app/document/doc_host.h"
#include "app/document/document.h"
#include "app/i18n/message_tables.h"
#include "app/mainwindow/commands/command_shell.h"
#include "core/commands/command_ids.h"
#include "core/engine/manga_engine.h"
#include "core/text/message_catalogue.h"
#include "core/text/own_messages.h"

#include <QApplication>

#include <algorithm>
#include <iterator>

namespace kiln {

namespace {

// The Edit menu's commands on the active layer's pixels or objects.
constexpr std::string_view kLayerEdits[] = {kActionEditCut, kActionEditPaste, kActionEditFill,
                                            kActionEditFillPat, kActionEditClear};

bool ActiveLayerLocked(CDocument& document) {
    const CMangaEngine& page = document.Page();
    // A negative index means no active layer, so it must be ruled out before the index is used.
    return page.ActiveIndex() >= 0 && page.LayerLocked(page.ActiveIndex());
}

} // namespace

CDocument* DocumentToChange(CCommandShell& shell) {
    CDocument* document = shell.ActiveDocument();
    if (!document) return nullptr;
    if (document->TransformMode() || document->FilterPreview()) {
        TellRefused(shell.Host().status, document);
        return nullptr;
    }
    // Comes after the refusals, so that a refused command leaves the floating move as it is.
    shell.Host().active.EndFloatingLayerMove();
    return document;
}

void TellRefused(CStatusSink& status, CDocument* document, std::string_view command) {
    QApplication::beep();
    if (!document) return;
    // An open transform takes precedence over a locked layer. The lock is mentioned only for
    // commands listed in kLayerEdits.
    if (document->TransformMode())
        status.ShowNotice(OwnStr(OwnSettleTransform));
    else if (std::ranges::find(kLayerEdits, command) != std::end(kLayerEdits) && ActiveLayerLocked(*document))
        status.ShowNotice(S(MsgLayerLocked));
}

} // namespace kiln

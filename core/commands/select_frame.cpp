/*
 * Supplies the progress bracket and the undo record for commands that change a selection.
 * PushSelectRecord cuts the rectangle to the mask and asks RecordedKind for a kind that agrees
 * with the pixels.
 */
#include "core/commands/select_frame.h"

#include "core/commands/command_frame.h"
#include "core/control/progress_hooks.h"
#include "core/control/select_limits.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo.h"

namespace kiln {

CProgressScope::CProgressScope() {
    BeforeProgress(true);
}

CProgressScope::~CProgressScope() {
    AfterProgress();
}

NRECT WholeMask(const CMangaSelect& select) {
    return NRECT(0, 0, select.m_image.Width(), select.m_image.Height());
}

TSelectType RecordedKind(const CMangaSelect& select) {
    const CImageTile8& mask = select.m_image;
    switch (select.m_type) {
    case SelectNone:
        return SelectHasContent(mask) ? SelectShape : SelectNone;
    case SelectAll:
        // A mask marked SelectAll keeps that kind only if it has content and SelectLimits answers
        // false; an emptied one is recorded as SelectShape.
        return SelectHasContent(mask) && !SelectLimits(mask) ? SelectAll : SelectShape;
    default:
        return select.m_type;
    }
}

bool PushSelectRecord(const TCommandTarget& target, NRECT rect, const std::string& label) {
    rect.GetAnd(rect, WholeMask(*target.select));
    return target.undo->PushUndoSelectRect(target.select->m_image, &rect, target.page->selects.active(),
                                           RecordedKind(*target.select), label);
}

} // namespace kiln

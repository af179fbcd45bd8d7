#pragma once
// What the selection commands, the magic wand and the bucket fill share: the progress bracket
// held for a command's run, and the selection record, whose rectangle is cut to the mask and
// whose kind is the one the mask really has.
#include "core/base/nrect.h"
#include "core/commands/command_frame.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/image/image_malloc.h"

#include <string>

namespace kiln {

// BeforeProgress(true) ... AfterProgress.
class CProgressScope {
public:
    CProgressScope();
    ~CProgressScope();
    CProgressScope(const CProgressScope&) = delete;
    CProgressScope& operator=(const CProgressScope&) = delete;
};

// The whole mask, page pixels.
NRECT WholeMask(const CMangaSelect& select);
// The selection's kind as its mask bears it out: a kind none over content, or a whole page
// that no longer covers the page, is recorded as a shape, so that undo never empties or fills
// a mask that held something else.
TSelectType RecordedKind(const CMangaSelect& select);
// Pushes the current selection's record of the rectangle (cut to the mask) with its recorded
// kind; false when it could not be kept.
bool PushSelectRecord(const TCommandTarget& target, NRECT rect, const std::string& label);

// Builds the current selection's new mask aside, build(mask, result) sizing and filling result
// from the mask, then pushes the selection's record of the rectangle (as PushSelectRecord) and
// puts the mask in place whole. When build answers false (stopped) or memory ran out on the way,
// the mask and the history stay as they were: the record is made only for a change that happens.
template <class Build>
bool ChangeMask(const TCommandTarget& target, NRECT recorded, const std::string& label, Build build) {
    const CAllocationWatch watch;
    CImageTile8 result;
    CImageTile8& mask = target.select->m_image;
    if (!build(mask, result) || watch.Failed() || !PushSelectRecord(target, recorded, label)) return false;
    if (mask.SwapCells(result)) return true;
    target.undo->DropNewest();
    return false;
}

} // namespace kiln

/*
 * Carries out the commands that change the page as a whole: removing drafts, flattening, cropping
 * and turning. Apart from the crop, which hands its record callback on to Trim, each pushes its
 * undo record before it touches the page. Flattening and turning drop that record again when the
 * work fails, so undo keeps no step for a change that was not made. The answer is a set of refresh
 * bits, 0 when the command did not go through.
 */
#include "core/commands/page_commands.h"

#include "core/commands/command_frame.h"
#include "core/control/progress_hooks.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_event_lock.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"

#include <iterator>
#include <memory>
#include <vector>

namespace kiln {

namespace {

constexpr int kPageBits = 0xAA0;

struct TRotateCommand {
    const char* label;
    TUndoRotType record;
};

// Indexed by the command number, which also goes to the page's Rotate unchanged, so the order here
// must agree with the numbers Rotate takes: 2 records UndoRotMirror and calls Rotate(2).
constexpr TRotateCommand kTurns[] = {
    {"Rotate (Right)", UndoRotRight},   {"Rotate (Left)", UndoRotLeft},
    {"Rotate (Mirror)", UndoRotMirror}, {"Rotate (Upside Down)", UndoRotUpsideDown},
    {"Rotate (180deg)", UndoRot180},
};

// Reads the layer's own flag only, while CanDraftDelete also counts a layer inside a draft folder.
// EventDraftDelete searches afresh after each removal, because the indexes shift and a folder
// takes its contents along.
int LowestDraft(const CMangaEngine& page) {
    for (int i = 0; i < page.LayerCount(); ++i)
        if (page.LayerAt(i)->prop.draft) return i;
    return -1;
}

} // namespace

bool CanDraftDelete(CMangaEvent* event) {
    const CMangaEngine* page = CommandTarget(event).page;
    if (!page) return false;
    bool draft = false, kept = false;
    for (int i = 0; i < page->LayerCount(); ++i) (page->LayerDraft(i) ? draft : kept) = true;
    return draft && kept;
}

int EventDraftDelete(CMangaEvent* event) {
    const TCommandTarget t = CommandTarget(event);
    // Covers a missing page too: the answer is false then, so t.page can be used below.
    if (!CanDraftDelete(event)) return 0;
    {
        CWaitCursor wait;
        if (!t.undo->PushUndoCore(*t.page, "Delete Draft")) return 0;
    }
    // A draft folder goes with its contents.
    for (int i = LowestDraft(*t.page); i != -1; i = LowestDraft(*t.page)) t.page->RemoveLayer(i);
    t.page->Edit();
    // CanDraftDelete asked for a layer that is no draft, so one is left and this index is not -1.
    t.page->SetActive(t.page->LayerCount() - 1);
    return kPageBits;
}

int EventMergeWithoutTextLayer(CMangaEvent* event) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.page) return 0;
    CMangaEngine& page = *t.page;
    CWaitCursor wait;
    // Pushed ahead of the work that needs memory. The page stays untouched until SetImage, so a
    // failure before it only has to drop this record.
    if (!t.undo->PushUndoCore(page, "Merge")) return 0;
    CImageTile32 composite;
    CRasterizeOption option;
    // The page's background stays its own; the merged layer holds the layers alone.
    option.background = TBpp32{};
    option.noText = true;
    option.folderId = -1;
    // Copies, because SetImage replaces the layers and the text layers would go with them.
    std::vector<std::unique_ptr<CMangaLayer>> texts;
    bool made = composite.Resize(page.width, page.height) && page.rasterPart->Rasterize(&composite, &option);
    for (int i = 0; made && i < page.LayerCount(); ++i) {
        if (page.LayerAt(i)->type != LayerText) continue;
        texts.emplace_back(new (std::nothrow) CMangaLayer());
        made = texts.back() != nullptr;
        if (made) texts.back()->Copy(page.LayerAt(i), &page);
    }
    if (!made || !page.SetImage(&composite)) {
        t.undo->DropNewest();
        return 0;
    }
    page.Edit();
    for (const auto& saved : texts) {
        int index = -1;
        CMangaLayer* layer = page.AddLayerText(&index, false);
        if (!layer) break;
        // Copy brings the saved layer's id along, so the fresh one is set aside first.
        const int32_t id = layer->id;
        layer->Copy(saved.get(), &page);
        // The folders it sat in are gone; the id it had may be the merged layer's now.
        layer->id = id;
        layer->parentId = -1;
    }
    return kPageBits;
}

int EventTrim(CMangaEvent* event, bool crop, TProgressCallback progress,
              const std::function<bool()>& record) {
    if (EventLocked()) return 0;
    const TCommandTarget t = CommandTarget(event);
    if (!t.page || !t.select) return 0;
    const NRECT bounds = t.select->m_image.AllocatedRectDetail();
    if (bounds.IsNull()) return 0;
    // A second EventTrim started while Trim runs, for example from the progress callback, returns
    // 0 at the lock test.
    SetEventLocked(true);
    const bool rectangle = t.select->m_type == SelectRect;
    const bool done = t.page->Trim(&bounds, crop, progress, record);
    // The crop is the rectangle: a rectangle selection has nothing left to say. It goes only
    // once the crop is made, so that a crop that could not be made leaves everything.
    if (done && rectangle) {
        t.select->Clear();
        t.select->OnUpdateClear();
    }
    SetEventLocked(false);
    return done ? 0x11 : 0;
}

int EventRotate(CMangaEvent* event, int number) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.page) return 0;
    CWaitCursor wait;
    if (number >= 0 && number < int(std::size(kTurns))) {
        const TRotateCommand& turn = kTurns[number];
        if (!t.undo->PushUndoRotate(UndoRotate, turn.record, turn.label)) return 0;
        if (!t.page->Rotate(number, MangaCallback())) {
            t.undo->DropNewest();
            return 0;
        }
    }
    t.page->Edit();
    return kPageBits;
}

} // namespace kiln

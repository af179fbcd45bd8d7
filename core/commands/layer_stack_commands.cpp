/*
 * Duplicates, deletes, merges and groups layers in the page's stack. The commands that test a
 * permission do so before anything is recorded, then push either a small record for one layer or a
 * PushUndoCore record where several layers are involved. Mostly the record comes before the
 * change, and a change that turns out not to have happened has its record dropped. Duplicate and
 * remove only choose between a _One and a _Many function, which resolve the target from the event
 * again.
 */
#include "core/commands/layer_stack_commands.h"

#include "core/commands/command_frame.h"
#include "core/control/manga_view_base.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"

#include <algorithm>
#include <vector>

namespace kiln {

void EventLayerDuplicate(CMangaEvent* event) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.page || !t.page->CanDuplicateLayer()) return;
    CWaitCursor wait;
    if (t.page->layers.selected_count() == 1)
        EventLayerDuplicate_One(event);
    else
        EventLayerDuplicate_Many(event);
    t.page->Edit();
}

void EventLayerDuplicate_One(CMangaEvent* event) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.layer) return;
    CMangaEngine& page = *t.page;
    // A plain layer needs only a record of the added one; a folder takes the wider record below.
    if (page.CanSimpleDuplicate()) {
        int index = -1;
        // Here the change precedes its record, since the record needs the index of the new copy.
        // If it cannot be kept, the copy is removed and the former layer made active again.
        if (!page.AddLayerCopy(&index)) return;
        if (!t.undo->PushUndoLayerAdd(index, "Layer (Duplicate)")) {
            page.RemoveLayer(index);
            page.SetActive(t.index);
            return;
        }
        page.SetActive(index);
        return;
    }
    // A folder with its contents: the copies come as one block.
    if (!t.undo->PushUndoCore(page, "Folder (Duplicate)")) return;
    const int count = page.LayerCount();
    page.AddLayerCopy(nullptr);
    // An unchanged layer count means no copy was made, so the record just pushed would undo
    // nothing and is dropped.
    if (page.LayerCount() == count) t.undo->DropNewest();
}

void EventLayerDuplicate_Many(CMangaEvent* event) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.page || !t.undo->PushUndoCore(*t.page, "Layers (Duplicate)")) return;
    const int count = t.page->LayerCount();
    t.page->DuplicateLayerSelected();
    // The same count test as for a folder, here for the whole selected block.
    if (t.page->LayerCount() == count) t.undo->DropNewest();
}

void EventLayerRemove(CMangaEvent* event) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.page || !t.page->CanRemoveLayer()) return;
    CWaitCursor wait;
    if (t.page->layers.selected_count() == 1)
        EventLayerRemove_One(event);
    else
        EventLayerRemove_Many(event);
}

void EventLayerRemove_One(CMangaEvent* event) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.layer) return;
    // Deleting a folder concerns its contents as well, so one layer's record would not be enough.
    const bool kept = t.layer->type == LayerFolder
                          ? t.undo->PushUndoCore(*t.page, "Layer (Deletes)")
                          : t.undo->PushUndoLayerDelete(t.layer, t.index, "Layer (Delete)");
    // Without a record the layer stays: a deletion that could not be undone is not carried out.
    if (kept) t.page->RemoveLayer(t.index);
}

void EventLayerRemove_Many(CMangaEvent* event) {
    const TCommandTarget t = CommandTarget(event);
    if (t.page && t.undo->PushUndoCore(*t.page, "Layer (Deletes)")) t.page->RemoveLayerSelected();
}

void EventLayerMergeDown(CMangaEvent* event) {
    const TCommandTarget t = CommandTarget(event);
    // The pairs the page cannot merge (other folders, locks, kinds, depths) are refused here,
    // so that no record names a merge that did not happen.
    if (!t.layer || t.index < 1 || !t.page->CanMergeDownLayer()) return;
    CMangaLayer* below = t.page->LayerAt(t.index - 1);
    CWaitCursor wait;
    if (!t.undo->PushUndoLayerMerge(t.layer, t.index, below, t.index - 1, false, "Merge Down")) return;
    // The merge can still fail after the permission test, and its record is then taken back.
    if (!t.page->MergeDownLayer(t.index)) {
        t.undo->DropNewest();
        return;
    }
    t.view->AddDirty();
}

void EventLayerMergeFolder(CMangaEvent* event) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.page || !t.page->CanMergeFolder()) return;
    CWaitCursor wait;
    if (!t.undo->PushUndoCore(*t.page, "Merge Folder")) return;
    t.page->MergeFolder();
    // The folder is still there when its composite could not be made.
    if (t.page->ActiveLayer() == t.layer) t.undo->DropNewest();
}

void EventLayerCombineInFolder(CMangaEvent* event) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.page) return;
    CMangaEngine& page = *t.page;
    const std::vector<int> affected = page.AffectedLayerIndex();
    if (affected.empty() || !page.CanCombineInFolder()) return;
    CWaitCursor wait;
    if (!t.undo->PushUndoCore(page, "Combine In Folder")) return;
    // The layers are remembered by id because the insertion below changes their indexes.
    std::vector<int> ids;
    for (int index : affected) ids.push_back(page.LayerAt(index)->id);
    // The new folder takes the parent of the last affected layer, read before the stack changes,
    // so it stays in the folder that layer lay in.
    const int32_t parentId = page.LayerAt(affected.back())->parentId;
    // Made active first so that the new folder is placed from this layer.
    page.SetActive(affected.back());
    int folderIndex = -1;
    CMangaLayer* folder = page.AddLayerFolder(&folderIndex, false);
    if (!folder) {
        t.undo->DropNewest();
        return;
    }
    folder->parentId = parentId;
    page.layers.inserts(folderIndex, affected);
    // Layers inside moved folders keep theirs.
    for (int i = 0; i < page.LayerCount(); ++i) {
        CMangaLayer* layer = page.LayerAt(i);
        if (layer != folder && std::find(ids.begin(), ids.end(), layer->id) != ids.end() &&
            std::find(ids.begin(), ids.end(), layer->parentId) == ids.end())
            layer->parentId = folder->id;
    }
    // The insertion may have shifted the folder, so its index is looked up again and folderIndex
    // is no longer used.
    const int at = page.layers.index_of(folder);
    page.SetActive(at);
    page.OpenBelongFolder(at);
}

} // namespace kiln

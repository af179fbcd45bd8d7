#include "core/commands/layer_insert_commands.h"

#include "core/control/manga_view_base.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"

#include <algorithm>
#include <vector>

namespace kiln {

namespace {

constexpr int kInsertBits = 0x920;
constexpr const char* kInserts = "Layer (Inserts)";

// The folder id a moved layer takes: the caller's, else that of the layer below its new place.
int ParentFor(int parent, const CMangaLayer* below) {
    if (parent != -1) return parent;
    return below ? below->parentId : -1;
}

int ContentCount(const CMangaEngine& page, int index) {
    return int(page.BelongLayers(index).size());
}

// The folder at index moves with its c members (the run index - c .. index) so that it starts
// at to, or at to - (c + 1) when to lies above the run.
void MoveRun(CMangaEngine& page, int index, int c, int to) {
    page.layers.inserts(to, index - c, c + 1);
}

void RefreshAndActivate(CMangaViewBase* view, CMangaEngine& page, const CMangaLayer* active) {
    view->AddDirty();
    page.SetActive(page.layers.index_of(active));
}

} // namespace

int EventLayerInsert(CMangaViewBase* view, CMangaUndo* undo, int target, int source, int parent) {
    CMangaEngine* page = view->Page();
    if (!page) return kInsertBits;
    CWaitCursor wait;
    if (page->layers.selected_count() == 1)
        EventLayerInsert_One(view, undo, target, source, parent);
    else
        EventLayerInsert_Many(view, undo, target, parent);
    return kInsertBits;
}

void EventLayerInsert_One(CMangaViewBase* view, CMangaUndo* undo, int target, int source, int parent) {
    CMangaEngine* page = view->Page();
    CMangaLayer* layer = page ? page->LayerAt(source) : nullptr;
    if (!layer) return;
    const CMangaLayer* below = page->LayerAt(target - 1);
    if (layer->type == LayerFolder) {
        // Among its own contents, at any depth, the folder would hold itself.
        if (below && page->BelongFolder(target - 1, layer->id)) return;
        if (!undo->PushUndoLayerInserts(*page, kInserts)) return;
        const int folderParent = ParentFor(parent, below);
        MoveRun(*page, source, ContentCount(*page, source), target);
        layer->parentId = folderParent;
        RefreshAndActivate(view, *page, layer);
        return;
    }
    const int to = source < target ? target - 1 : target;
    if (!undo->PushUndoLayerInsert(*page, to, source, "Layer (Insert)")) return;
    page->layers.insert(to, source);
    layer->parentId = ParentFor(parent, page->LayerAt(page->layers.index_of(layer) - 1));
    RefreshAndActivate(view, *page, layer);
}

void EventLayerInsert_Many(CMangaViewBase* view, CMangaUndo* undo, int target, int parent) {
    CMangaEngine* page = view->Page();
    if (!page) return;
    const std::vector<int> affected = page->AffectedLayerIndex();
    if (affected.empty()) return;
    const CMangaLayer* below = page->LayerAt(target - 1);
    if (!undo->PushUndoLayerInserts(*page, kInserts)) return;
    const CMangaLayer* active = page->ActiveLayer();
    const int activeId = active ? active->id : -1;
    // Layers at the depth of the topmost one move into the new folder; deeper ones stay in
    // their own folders, which move with them.
    const int level = page->GetLevel(affected.back());
    std::vector<int> levels, ids;
    for (int index : affected) levels.push_back(page->GetLevel(index));
    const int newParent = ParentFor(parent, below);
    for (size_t k = 0; k < affected.size(); ++k) {
        CMangaLayer* layer = page->LayerAt(affected[k]);
        ids.push_back(layer->id);
        if (levels[k] <= level) layer->parentId = newParent;
    }
    page->layers.inserts(target, affected);
    page->SetActiveByID(activeId);
    page->layers.clear_selection();
    for (int i = 0; i < page->LayerCount(); ++i)
        if (std::find(ids.begin(), ids.end(), page->LayerAt(i)->id) != ids.end())
            page->layers.set_selected(i, true);
    page->layers.select_adjust();
    view->AddDirty();
}

void EventLayerInsertUpper(CMangaViewBase* view, CMangaUndo* undo) {
    CMangaEngine* page = view->Page();
    if (!page || page->LayerCount() < 2) return;
    const int a = page->ActiveIndex();
    CMangaLayer* upper = page->LayerAt(a);
    const CMangaLayer* next = page->LayerAt(a + 1);
    if (!upper || !next) return;
    if (!undo->PushUndoLayerInserts(*page, kInserts)) return;
    const bool folder = upper->type == LayerFolder, nextFolder = next->type == LayerFolder;
    if (folder) {
        if (nextFolder || next->parentId == upper->parentId) {
            MoveRun(*page, a, ContentCount(*page, a), a + 2);
            upper->parentId = next->parentId;
        } else {
            // The layer above lies in another folder: the folder joins it there.
            upper->parentId = next->parentId;
        }
    } else if (nextFolder) {
        if (next->id == upper->parentId) {
            // The top layer of the folder leaves it upward.
            upper->parentId = next->parentId;
            page->layers.insert(a + 1, a);
        } else {
            // An empty folder right above takes the layer in.
            upper->parentId = next->id;
        }
    } else if (next->parentId == upper->parentId) {
        page->layers.insert(a + 1, a);
    } else {
        upper->parentId = next->parentId;
    }
    page->SetActive(page->layers.index_of(upper));
}

void EventLayerInsertLower(CMangaViewBase* view, CMangaUndo* undo) {
    CMangaEngine* page = view->Page();
    if (!page || page->LayerCount() < 2) return;
    const int a = page->ActiveIndex();
    CMangaLayer* lower = page->LayerAt(a);
    if (!lower) return;
    const int start = lower->type == LayerFolder ? a - ContentCount(*page, a) : a;
    // At the bottom of the stack the layer can only leave its folder.
    if (start == 0) {
        if (lower->parentId == -1 || !undo->PushUndoLayerInserts(*page, kInserts)) return;
        if (const CMangaLayer* holder = page->FindLayerByID(lower->parentId))
            lower->parentId = holder->parentId;
        page->SetActive(a);
        return;
    }
    if (!undo->PushUndoLayerInserts(*page, kInserts)) return;
    const CMangaLayer* prev = page->LayerAt(start - 1);
    const bool prevFolder = prev->type == LayerFolder;
    if (lower->type == LayerFolder) {
        MoveRun(*page, a, a - start, start - 1);
        lower->parentId = prevFolder ? prev->id : prev->parentId;
    } else if (prevFolder) {
        // Into the folder below, on top of its contents.
        lower->parentId = prev->id;
        page->layers.insert(a - 1, a);
    } else if (prev->parentId == lower->parentId) {
        page->layers.insert(a - 1, a);
    } else {
        // The bottom layer of a folder leaves it downward.
        lower->parentId = prev->parentId;
    }
    page->SetActive(page->layers.index_of(lower));
}

} // namespace kiln

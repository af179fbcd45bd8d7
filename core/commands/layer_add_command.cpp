#include "core/commands/layer_add_command.h"

#include "core/commands/command_frame.h"
#include "core/control/manga_event.h"
#include "core/control/manga_view_base.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_vector.h"

#include <algorithm>

namespace kiln {

namespace {

TScene3DSeed g_seed = nullptr;

struct TAddKind {
    int kind;
    const char* label;
};

constexpr TAddKind kKinds[] = {
    {0, "Layer Add (Folder)"},   {1, "Layer Add (1bpp)"},   {8, "Layer Add (8bpp)"},
    {32, "Layer Add (32bpp)"},   {64, "Layer Add (64bpp)"}, {-1, "Layer Add (Vector)"},
    {-2, "Layer Add (Text)"},    {-3, "Layer Add (3D)"},    {-4, "Layer Add (Mask)"},
    {-5, "Layer Add (Stencil)"},
};

CMangaLayer* AddByKind(CMangaEngine& page, int kind, int* index) {
    switch (kind) {
    case 0:
        return page.AddLayerFolder(index, true);
    case 1:
        return page.AddLayer1(index, true);
    case 8:
        return page.AddLayer8(index, true, 0);
    case 32:
        return page.AddLayer32(index, true, false);
    case 64:
        return page.AddLayer64(index, true, false);
    case -1:
    case -3:
        return page.AddLayerVector(index, true);
    case -2:
        return page.AddLayerText(index, true);
    case -4:
        return page.AddLayer8(index, true, 1);
    case -5:
        return page.AddLayer8(index, true, 2);
    default:
        return nullptr;
    }
}

// One 3D object at the end of the layer's list, boxed around the page point under the middle
// of the view (kept on the page, and not left of or above its corner).
void Seed3D(CMangaEngine& page, CMangaLayer& layer, const CMangaViewBase& view) {
    CMangaVector* object = layer.vectors.add();
    if (!object) return;
    object->SetParent(&page);
    object->Set3D(L"3D");
    if (g_seed && object->m_scene) g_seed(object->m_scene.get());
    double cx = 0.0, cy = 0.0;
    view.ClientToImage(view.ClientWidth() / 2, view.ClientHeight() / 2, &cx, &cy);
    const int x = std::max(0, int(cx)), y = std::max(0, int(cy));
    object->SetOffset(std::min(x, page.width) - 320, std::min(y, page.height) - 240);
}

} // namespace

void SetScene3DSeed(TScene3DSeed seed) {
    g_seed = seed;
}

void EventLayerAdd(CMangaEvent* event, int kind) {
    const TCommandTarget t = CommandTarget(event);
    const auto entry =
        std::find_if(std::begin(kKinds), std::end(kKinds), [&](const TAddKind& k) { return k.kind == kind; });
    if (!t.page || entry == std::end(kKinds)) return;
    CMangaEngine& page = *t.page;
    // The layer that will lie right above the new one.
    const CMangaLayer* above = page.LayerAt(page.LayerCount() == 0 ? 0 : page.ActiveIndex() + 1);
    const bool clipped = above && above->prop.clipping;
    const int previous = page.ActiveIndex();
    int index = -1;
    CMangaLayer* layer = AddByKind(page, kind, &index);
    if (!layer) return;
    if (kind == -3) Seed3D(page, *layer, *t.view);
    if (clipped) layer->prop.clipping = true;
    CWaitCursor wait;
    // A record that cannot be kept takes the layer back out: no change without its record.
    if (!t.undo->PushUndoLayerAdd(page.ActiveIndex(), entry->label)) {
        page.RemoveLayer(index);
        if (page.LayerCount() > 0) page.SetActive(previous);
        return;
    }
    page.SetActive(page.ActiveIndex());
    page.Edit();
}

} // namespace kiln

/*
 * Changes one layer's blend mode or display colour and reads the colour back. Both setters find
 * the layer, push an undo record of its properties and only then write, so a refused record leaves
 * the layer as it was.
 */
#include "app/layerpanels/layer_strip_commands.h"

#include "core/panelviews/layer_blend_list.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"

namespace kiln {

namespace {

CMangaLayer* LayerOf(const CMangaEngine& page, int index) {
    return index >= 0 && index < page.LayerCount() ? page.LayerAt(index) : nullptr;
}

} // namespace

bool SetLayerBlend(CMangaEngine& page, CMangaUndo& undo, int listIndex, bool folderList) {
    const int index = page.ActiveIndex();
    CMangaLayer* layer = LayerOf(page, index);
    if (!layer || !undo.PushUndoLayerProp(index, layer->prop, "Layer Property (Blend)")) return false;
    // folderList must describe the list the index was picked from, as one index can mean another
    // mode there.
    layer->prop.mode = Index2LayerMode(listIndex, folderList);
    page.Edit();
    return true;
}

bool SetLayerColor(CMangaEngine& page, CMangaUndo& undo, int index, TBpp32 colour) {
    CMangaLayer* layer = LayerOf(page, index);
    if (!layer || !undo.PushUndoLayerProp(index, layer->prop, "LayerColor")) return false;
    // Whatever alpha comes in is dropped.
    colour.a = 255;
    layer->prop.color = colour;
    return true;
}

bool LayerColor(const CMangaEngine& page, int index, TBpp32* colour) {
    const CMangaLayer* layer = LayerOf(page, index);
    if (!layer) return false;
    *colour = layer->prop.color;
    return true;
}

} // namespace kiln

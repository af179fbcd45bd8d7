// Adding layers: where a new layer goes, its id, type and default name.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

#include "core/text/message_catalogue.h"

#include <string>

namespace kiln {

namespace {

// The catalogue text a new layer's name starts with; the number id + 1 follows it.
TMangaString DefaultNameText(TLayerType type, int kind) {
    // kind matters for an 8-bit layer only: 1 is a mask, 2 a stencil, and other values get the
    // plain layer text.
    if (type == LayerFolder) return MsgFolder;
    if (type == Layer8bpp && kind == 1) return MsgMask;
    if (type == Layer8bpp && kind == 2) return MsgStencil;
    return MsgLayer;
}

// A depth other than 1, 8 or 64 falls back to 32 bits per pixel.
TLayerType TypeOfBits(int bits) {
    switch (bits) {
    case 1:
        return Layer1bpp;
    case 8:
        return Layer8bpp;
    case 64:
        return Layer64bpp;
    default:
        return Layer32bpp;
    }
}

} // namespace

// Finds the folder a new layer should join, or null for none. The two flags are written only where
// a case decides them, so the caller sets both beforehand; AddNewLayer's own below survives when
// no open folder is chosen.
CMangaLayer* CMangaEngine::GetAddLayerOption(bool* inside, bool* below, bool checkMembers,
                                             bool intoFolder) const {
    if (!intoFolder) return nullptr;
    if (layers.empty()) {
        *inside = true;
        *below = true;
        return nullptr;
    }
    const int active = ActiveIndex();
    if (active < 0) return nullptr;
    CMangaLayer* layer = layers[active];
    const bool openFolder = layer->type == LayerFolder && layer->OpenFolder();
    // A folder sits above its members in the stack, so going into it means taking the place just
    // below it. With checkMembers set, as for a new folder, an open folder without members is not
    // entered and the new one becomes its sibling.
    if (openFolder && (!checkMembers || !BelongLayers(active).empty())) {
        *inside = true;
        *below = true;
        return layer;
    }
    // Otherwise the new layer shares the active layer's folder, if it has one.
    CMangaLayer* folder = layers.get(FolderIndex(active));
    if (folder) *inside = true;
    return folder;
}

// Places the layer, then leaves id, type, name and parent to SetUpNewLayer. Returns null, with
// *index untouched, when the stack gives no layer.
CMangaLayer* CMangaEngine::AddNewLayer(TLayerType type, int kind, int* index, bool intoFolder, bool below) {
    bool inside = false;
    CMangaLayer* folder = GetAddLayerOption(&inside, &below, type == LayerFolder, intoFolder);
    const int active = ActiveIndex();
    // With layer 3 active, below inserts at 3 and pushes the active layer up to 4; otherwise the
    // new layer goes in at 4. Without an active layer it goes to the bottom.
    const int position = active < 0 ? 0 : below ? active : active + 1;
    CMangaLayer* layer = layers.add(position);
    if (!layer) return nullptr;
    int at = layers.index_of(layer);
    if (index) *index = at;
    SetUpNewLayer(layer, type, kind, folder, at);
    return layer;
}

void CMangaEngine::SetUpNewLayer(CMangaLayer* layer, TLayerType type, int kind, CMangaLayer* folder,
                                 int index) {
    layer->page = this;
    layer->Initialize(width, height);
    layer->id = NextLayerID();
    layer->type = type;
    if (type == LayerFolder) layer->prop.mode = ModeThrough;
    // Kinds 1 and 2 become masking types 0 and 1.
    if (type == Layer8bpp && (kind == 1 || kind == 2)) {
        layer->prop.masking = true;
        layer->prop.maskingType = kind - 1;
    }
    layer->ResizeThumb();
    layer->ClearThumb();
    if (type == LayerVector) ResizePreview(previewImage.width, previewImage.height);
    // Widened before the addition so that the largest id cannot overflow; id 4 gives a name ending
    // in 5.
    layer->prop.name = S(DefaultNameText(type, kind)) + std::to_wstring(int64_t(layer->id) + 1);
    // Makes the new layer the only selected one as well as the active one.
    SetActive(index);
    if (folder) {
        layer->parentId = folder->id;
        OpenBelongFolder(index);
    }
}

// Sets up a layer that already stands in the stack at *index; without a layer or an index nothing
// happens.
void CMangaEngine::AddLayerInit(int bits, int kind, CMangaLayer* folder, CMangaLayer* layer, int* index) {
    if (layer && index) SetUpNewLayer(layer, TypeOfBits(bits), kind, folder, *index);
}

CMangaLayer* CMangaEngine::AddLayer32(int* index, bool intoFolder, bool below) {
    return AddNewLayer(Layer32bpp, 0, index, intoFolder, below);
}

CMangaLayer* CMangaEngine::AddLayer64(int* index, bool intoFolder, bool below) {
    return AddNewLayer(Layer64bpp, 0, index, intoFolder, below);
}

CMangaLayer* CMangaEngine::AddLayer8(int* index, bool intoFolder, int kind) {
    return AddNewLayer(Layer8bpp, kind, index, intoFolder, false);
}

CMangaLayer* CMangaEngine::AddLayer1(int* index, bool intoFolder) {
    return AddNewLayer(Layer1bpp, 0, index, intoFolder, false);
}

CMangaLayer* CMangaEngine::AddLayerVector(int* index, bool intoFolder) {
    return AddNewLayer(LayerVector, 0, index, intoFolder, false);
}

CMangaLayer* CMangaEngine::AddLayerText(int* index, bool intoFolder) {
    return AddNewLayer(LayerText, 0, index, intoFolder, false);
}

CMangaLayer* CMangaEngine::AddLayerFolder(int* index, bool intoFolder) {
    return AddNewLayer(LayerFolder, 0, index, intoFolder, false);
}

// Puts a 1-bit layer filled with set pixels at the bottom of the stack, its colour held in the
// properties. It bypasses SetUpNewLayer, so the active layer is not switched to it.
CMangaLayer* CMangaEngine::AddLayerForPSD(TBpp32 color) {
    CMangaLayer* layer = layers.add(0);
    if (!layer) return nullptr;
    layer->page = this;
    layer->Initialize(width, height);
    layer->img1.Fill(Bpp1(1));
    layer->id = NextLayerID();
    layer->type = Layer1bpp;
    layer->prop.color = color;
    layer->prop.name = L"BG";
    return layer;
}

// Inserts a copy of source just above index; -1 puts it at the bottom. Unlike AddNewLayer it does
// not activate the copy.
CMangaLayer* CMangaEngine::AddLayer(int index, const CMangaLayer* source) {
    if (!source) return nullptr;
    CMangaLayer* layer = layers.add(index + 1);
    if (layer) layer->Copy(source, this);
    return layer;
}

} // namespace kiln

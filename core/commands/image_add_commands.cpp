/*
 * Places a picture either as an object on an active vector layer or as a new layer of its own. One
 * template serves the three depths: the type of the picture pointer selects the overloads that add
 * the layer, find its store and fill the object. Both paths add first, then push the undo record,
 * then bring in the pixels, and each failure unwinds exactly the steps already taken.
 */
#include "core/commands/image_add_commands.h"

#include "core/commands/command_frame.h"
#include "core/control/manga_after.h"
#include "core/control/manga_event.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_vector.h"
#include "core/image/blt_rect.h"
#include "core/text/message_catalogue.h"

#include <algorithm>

namespace kiln {

namespace {

// What differs between the depths: the layer added for the picture, its store, and the image
// object's picture builder.
CMangaLayer* AddLayerFor(CMangaEngine& page, const CImage32*, int* index) {
    return page.AddLayer32(index, true, false);
}
CMangaLayer* AddLayerFor(CMangaEngine& page, const CImage8*, int* index) {
    return page.AddLayer8(index, true, 0);
}
CMangaLayer* AddLayerFor(CMangaEngine& page, const CImage1*, int* index) {
    return page.AddLayer1(index, true);
}
CImageTile32& StoreFor(CMangaLayer& layer, const CImage32*) {
    return layer.img32;
}
CImageTile8& StoreFor(CMangaLayer& layer, const CImage8*) {
    return layer.img8;
}
CImageTile1& StoreFor(CMangaLayer& layer, const CImage1*) {
    return layer.img1;
}
bool SetPicture(CMangaVector& object, const CImage32* picture) {
    return object.SetImg32(picture, VectorImage);
}
bool SetPicture(CMangaVector& object, const CImage8* picture) {
    return object.SetImg8(picture, VectorImage);
}
bool SetPicture(CMangaVector& object, const CImage1* picture) {
    return object.SetImg1(picture, VectorImage);
}

template <class Picture>
void AddImageObject(const TCommandTarget& t, Picture* picture, int x, int y, const std::string& label) {
    CMangaLayer& layer = *t.layer;
    CMangaVector* object = t.page->AddVector(&layer, layer.VectorAddIndex());
    if (!object) return;
    // The record names the object by its place in the list, and the same index lets the rollback
    // erase it.
    const int at = layer.vectors.index_of(object);
    const auto takeBack = [&] {
        if (layer.vectors.erase(at)) layer.vectors.select_adjust();
    };
    if (!t.undo->PushUndoVectorAdd(t.index, at, label)) return takeBack();
    // The record has already been pushed here, so a failure must drop it as well as the object;
    // otherwise the history would hold an addition that never happened.
    if (!SetPicture(*object, picture)) {
        takeBack();
        t.undo->DropNewest();
        return;
    }
    object->m_prop.m_name = S(MsgPaste);
    object->SetOffset(x, y);
    object->m_prop.m_dpi = t.page->Dpi();
    // The object shows at once: its layer, thumbnails and the page are brought up to date.
    object->ResizeThumb();
    object->UpdateThumb();
    CMangaAfter::LayerEdit(t.view, &layer);
}

template <class Picture>
void AddImageLayer(const TCommandTarget& t, Picture* picture, int x, int y, const std::string& label) {
    CMangaEngine& page = *t.page;
    int index = -1;
    CMangaLayer* layer = AddLayerFor(page, picture, &index);
    if (!layer) return;
    // The target was resolved before the layer was added, so its index still names the layer that
    // was active then, and the rollback makes that one active again.
    const auto takeBack = [&] {
        page.RemoveLayer(index);
        page.SetActive(t.index);
    };
    // If the push fails there is no record to drop, so taking the layer out is enough.
    if (!t.undo->PushUndoLayerAdd(page.ActiveIndex(), label)) return takeBack();
    auto& store = StoreFor(*layer, picture);
    // The layer reaches at least as far right and down as the picture.
    const int w = std::max(store.Width(), x + picture->width),
              h = std::max(store.Height(), y + picture->height);
    // A store 1000 wide with a picture 400 wide at x 800 gives w 1200 and grows; at x -50 the
    // picture ends at 350 and w stays 1000.
    if (w != store.Width() || h != store.Height()) {
        if (!store.Resize(w, h)) {
            takeBack();
            t.undo->DropNewest();
            return;
        }
        page.OnLayerResize(layer);
    }
    CBltInfo<typename std::remove_reference_t<decltype(store)>::PixelType> copy;
    copy.op = BltCopy;
    BltRect(&copy, store, x, y, *picture, 0, 0, picture->width, picture->height);
    const NRECT placed(x, y, picture->width, picture->height);
    // Only the area just written needs compacting.
    store.Optimize(&placed);
    CMangaAfter::LayerEdit(t.view, layer);
}

template <class Picture>
int AddImage(CMangaEvent* event, Picture* picture, int x, int y, const std::string& label) {
    CWaitCursor wait;
    const TCommandTarget t = CommandTarget(event);
    if (!t.layer || !picture) return 0;
    if (t.layer->TypeVector())
        AddImageObject(t, picture, x, y, label);
    else
        AddImageLayer(t, picture, x, y, label);
    // The answer is 0 whether or not anything was added, so a caller cannot tell failure from it.
    return 0;
}

} // namespace

int EventAddImage(CMangaEvent* event, CImage32* picture, int x, int y, const std::string& label) {
    return AddImage(event, picture, x, y, label);
}

int EventAddImage(CMangaEvent* event, CImage8* picture, int x, int y, const std::string& label) {
    return AddImage(event, picture, x, y, label);
}

int EventAddImage(CMangaEvent* event, CImage1* picture, int x, int y, const std::string& label) {
    return AddImage(event, picture, x, y, label);
}

} // namespace kiln

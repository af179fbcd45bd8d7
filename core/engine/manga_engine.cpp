/*
 * Builds, resizes, copies and measures a whole page: its layers, selections, caches and helper
 * parts. Every way of setting up a page goes through OnResize first, which clamps the size and
 * fits the buffers to it, and only then adds layers and selections that read the clamped width and
 * height. The SetImage overloads replace the page's content with a single layer, while Copy
 * rebuilds it from another page in two steps, empty entries first and contents after. The
 * remaining methods look up objects or run one refresh over every layer.
 */
#include "core/engine/manga_engine.h"

#include "core/engine/force_resolution.h"
#include "core/engine/layer_parents.h"
#include "core/engine/manga_engine_animation.h"
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_engine_merged.h"
#include "core/engine/manga_engine_overlay.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_layer_resample.h"
#include "core/engine/manga_select.h"
#include "core/engine/snap_data.h"
#include "core/engine/tile_count.h"
#include "core/image/blt_rect.h"
#include "core/text/message_catalogue.h"

#include <new>
#include <string>

namespace kiln {

// The base is complete when the parts receive the page's pointer, but the page itself is still
// under construction. No buffer is sized here; that waits for Initialize or CopyProp.
CMangaEngine::CMangaEngine(CMangaAlign* align, CMangaSystemBase* system)
    : CMangaCore(align, system), animationPart(std::make_unique<CMangaEngineAnimation>(this)),
      mergedPart(std::make_unique<CMangaEngineMerged>(this)),
      rasterPart(std::make_unique<CMangaEngineRaster>(this)),
      overlayPart(std::make_unique<CMangaEngineOverlay>()), cmsPart(std::make_unique<CMangaEngineCMS>()) {}

CMangaEngine::~CMangaEngine() {
    // The build reads the layers, which go with the page.
    SettleBackgroundLevels();
    ClearCache();
    // The parts are dropped by hand while the layers and buffers still exist, because three of
    // them were made with a pointer to this page.
    animationPart.reset();
    mergedPart.reset();
    rasterPart.reset();
    overlayPart.reset();
    cmsPart.reset();
}

// Collects only the layers that report deferred levels. The list holds bare pointers, so these
// layers must stay alive until the build has settled.
void CMangaEngine::BuildLevelsInBackground() {
    std::vector<const CMangaLayer*> deferred;
    for (int i = 0; i < LayerCount(); ++i)
        if (const CMangaLayer* layer = LayerAt(i); layer && layer->LevelsDeferred())
            deferred.push_back(layer);
    backgroundLevels.Start(std::move(deferred));
}

// Leaves a page with no layers and one selection. OnResize comes first because AddPageSelect reads
// the clamped size: 40000 x 0 gives a page and a selection of 32760 x 1.
bool CMangaEngine::Initialize(int w, int h) {
    OnResize(w, h);
    layers.clear();
    selects.clear();
    AddPageSelect();
    return true;
}

// The result is true even when no layer could be added, so a caller that needs the layer must
// check for it, as ResetForImage's callers do.
bool CMangaEngine::Initialize(int w, int h, TLayerType type) {
    Initialize(w, h);
    int index = 0;
    CMangaLayer* layer = layers.add(&index);
    if (!layer) return true;
    // Set before the thumbnail calls below, since a layer learns its thumbnail size through its
    // page.
    layer->page = this;
    // The clamped size, as the selection has: the raw arguments may lie outside the limits.
    layer->Initialize(width, height);
    layer->type = type;
    layer->ResizeThumb();
    layer->ClearThumb();
    layer->prop.name = S(MsgLayer) + std::to_wstring(NextLayerID());
    SetActive(layers.active());
    return true;
}

// Relies on width and height being current. AddSelect8, by contrast, only links the new selection
// to the page and does not size its image.
CMangaSelect* CMangaEngine::AddPageSelect() {
    CMangaSelect* select = selects.add();
    if (!select) return nullptr;
    select->m_engine = this;
    select->m_image.Resize(width, height);
    select->m_mipmap.Resize();
    select->ResizeThumb();
    select->ClearThumb();
    return select;
}

// Discards the page's present layers and selections. The result is null when the new layer could
// not be added.
CMangaLayer* CMangaEngine::ResetForImage(int w, int h, TLayerType type) {
    Initialize(w, h, type);
    return layers.active_item();
}

// Runs once the pixels are in the store, because Initialize prepared the thumbnail while the layer
// was still empty.
void CMangaEngine::AfterSetImage(CMangaLayer* layer) {
    layer->ResizeThumb();
    layer->OnUpdate();
    SetActive(layers.active());
}

// The member pointer names the layer's store to fill, so one body serves all three depths. A null
// image is refused before the page is touched; a later failure leaves the page already reset.
template <class Tile> bool CMangaEngine::LoadTiles(Tile* image, TLayerType type, Tile CMangaLayer::*store) {
    if (!image) return false;
    CMangaLayer* layer = ResetForImage(image->Width(), image->Height(), type);
    if (!layer) return false;
    Tile& tiles = layer->*store;
    // Cell by cell onto the page-sized store: cells of an image beyond the page limits stay out.
    tiles.Resize(width, height);
    for (int row = 0; row < tiles.Rows(); ++row)
        for (int col = 0; col < tiles.Cols(); ++col) tiles.CopyTile(col, row, *image);
    AfterSetImage(layer);
    return true;
}

// The plain-image counterpart of LoadTiles. It does not resize the store itself, so it depends on
// the size the layer received in Initialize.
template <class Plain, class Tile>
bool CMangaEngine::LoadPlain(Plain* image, TLayerType type, Tile CMangaLayer::*store) {
    if (!image) return false;
    CMangaLayer* layer = ResetForImage(image->width, image->height, type);
    if (!layer) return false;
    CBltInfo<typename Tile::PixelType> info;
    info.op = BltCopy;
    BltRect(&info, layer->*store, 0, 0, *image, 0, 0, image->width, image->height);
    AfterSetImage(layer);
    return true;
}

bool CMangaEngine::SetImage(CImageTile32* image) {
    return LoadTiles(image, Layer32bpp, &CMangaLayer::img32);
}

bool CMangaEngine::SetImage(CImageTile8* image) {
    return LoadTiles(image, Layer8bpp, &CMangaLayer::img8);
}

bool CMangaEngine::SetImage(CImageTile1* image) {
    return LoadTiles(image, Layer1bpp, &CMangaLayer::img1);
}

bool CMangaEngine::SetImage(CImage32* image) {
    return LoadPlain(image, Layer32bpp, &CMangaLayer::img32);
}

bool CMangaEngine::SetImage(CImage8* image) {
    return LoadPlain(image, Layer8bpp, &CMangaLayer::img8);
}

bool CMangaEngine::SetImage(CImage1* image) {
    return LoadPlain(image, Layer1bpp, &CMangaLayer::img1);
}

// Gives this page the same size and properties and as many layers and selections as the source,
// but leaves these entries unfilled; Copy fills them by index.
void CMangaEngine::CopyProp(const CMangaEngine& src) {
    if (&src == this) return;
    CMangaCore::Copy(src);
    OnResize(src.width, src.height);
    layers.clear();
    for (int i = 0; i < src.layers.count(); ++i)
        if (CMangaLayer* layer = layers.add()) layer->page = this;
    selects.clear();
    for (int i = 0; i < src.selects.count(); ++i)
        if (CMangaSelect* select = selects.add()) select->m_engine = this;
}

void CMangaEngine::Copy(const CMangaEngine& src) {
    if (&src == this) return;
    CopyProp(src);
    for (int i = 0; i < layers.count(); ++i) layers[i]->Copy(src.layers[i], this);
    for (int i = 0; i < selects.count(); ++i) selects[i]->Copy(src.selects[i]);
    // CopyProp leaves the overlays alone, so the old ones must go before the source's are added.
    overlayPart->ClearOverlay();
    for (int i = 0; i < src.overlayPart->OverlayNum(); ++i)
        if (COverlayImage* overlay = overlayPart->AddOverlay()) overlay->Copy(src.overlayPart->Overlay(i));
    // Comes last because adding layers may have moved the active index; a source without layers
    // gives -1.
    SetActive(src.layers.empty() ? -1 : src.layers.active());
}

// The arguments are clamped in place, so everything below works with the limited size. The layers
// and selections are not resized here.
void CMangaEngine::OnResize(int w, int h) {
    ForceResolution(w, h);
    width = w;
    height = h;
    ClearCache();
    pickCache.Resize(w, h);
    mergedPart->OnResize(w, h);
    rowCache.clear();
    // Stays 0 until the new table exists, so a failed allocation leaves a count that agrees with
    // the empty table.
    rowCount = 0;
    spareRow.reset();
    try {
        rowCache.resize(size_t(h));
        rowCount = h;
    } catch (const std::bad_alloc&) {
        // Without a table no row is cached; the pixel queries composite afresh.
    }
    // A failed allocation leaves this null instead of throwing, so users of the spare row must
    // test it.
    spareRow.reset(new (std::nothrow) TBpp32[size_t(w)]());
    density.ResizeDensity(w, h);
    copy32.Resize(w, h);
    copy8.Resize(w, h);
    copy1.Resize(w, h);
    copySelect.Resize(w, h);
    // A quarter of each side, matching the initial previewScale of 0.25. The division drops the
    // remainder: 1001 pixels give 250.
    previewPage.Resize(w / 4, h / 4);
}

// Frees the cached rows but keeps the table's length, so rowCount stays valid and rows can be
// filled again.
void CMangaEngine::ClearCache() {
    for (auto& row : rowCache) row.reset();
    pickCache.Clear();
}

CMangaVector* CMangaEngine::VectorAt(int layer, int object) const {
    const CMangaLayer* owner = layers.get(layer);
    return owner ? owner->vectors.get(object) : nullptr;
}

// The result points into the active layer and must not be kept beyond that layer's life.
class_array_sel<CMangaVector>* CMangaEngine::ActiveVectors() const {
    CMangaLayer* layer = layers.active_item();
    return layer && layer->TypeVector() ? &layer->vectors : nullptr;
}

// When several layers share an id the first one is found. An unknown id, or -1, passes index -1 to
// layers.get.
CMangaLayer* CMangaEngine::FindLayerByID(int id) const {
    return layers.get(FirstLayerWithId(layers, id));
}

int CMangaEngine::FindLayerIndexByID(int id) const {
    return FirstLayerWithId(layers, id);
}

// The replaced layer is handed back rather than deleted here. Null means the call was refused and
// nothing changed. The new layer's page pointer is not set here, so the caller must see to it.
CMangaLayer* CMangaEngine::SetLayer(int index, CMangaLayer* layer) {
    if (!layer || !layers.valid(index)) return nullptr;
    CMangaLayer* old = layers.replace(index, layer);
    layers.clear_selection();
    layers.select_adjust();
    return old;
}

CMangaSelect* CMangaEngine::AddSelect8(int* index) {
    CMangaSelect* select = selects.add(index);
    if (select) select->m_engine = this;
    return select;
}

CMangaVector* CMangaEngine::AddVector(CMangaLayer* layer, int position) {
    if (!layer || !layer->TypeVector()) return nullptr;
    CMangaVector* object = layer->vectors.add(position);
    if (object) object->SetParent(this);
    return object;
}

void CMangaEngine::Edit() {
    edited = true;
    if (CMangaLayer* layer = layers.active_item()) layer->Edit();
}

// Resets the layers' flags only; the page's own edited flag, which Edit also raises, stays as it
// is.
void CMangaEngine::ClearEdited() {
    for (int i = 0; i < layers.count(); ++i) layers[i]->SetEdited(false);
}

void CMangaEngine::AfterDpiChanged() {
    for (int i = 0; i < layers.count(); ++i) {
        CMangaLayer* layer = layers[i];
        if (layer->type == Layer8bpp) {
            // The tone stays the same, but its ruling is per inch, so its pixel size follows the
            // resolution: 60 lines per inch are 10 pixels apart at 600 dpi and 5 at 300.
            layer->SetHalftone(layer->prop.halftoneType, layer->prop.halftoneLine, true);
            layer->UpdateHalftone();
        } else if (layer->TypeVector()) {
            // Text keeps its point size, so its picture is drawn again at the new resolution.
            for (int j = 0; j < layer->vectors.count(); ++j) {
                CMangaVector* object = layer->vectors[j];
                if (object->m_prop.m_type == VectorText) UpdateText(object, object->m_text);
            }
        } else if (layer->type == LayerText) {
            RedrawTextLayer(*layer);
        }
    }
}

void CMangaEngine::ResizeLayerThumb() {
    for (int i = 0; i < layers.count(); ++i) {
        layers[i]->ResizeThumb();
        layers[i]->UpdateThumb();
    }
}

// Only the reduced copies are dropped; the full-size pixels stay. RevertLayerMipmap is the
// counterpart, running OnUpdate on each layer.
void CMangaEngine::FreeLayerMipmap() {
    for (int i = 0; i < layers.count(); ++i) {
        layers[i]->mip32.Clear();
        layers[i]->mip8.Clear();
        layers[i]->mip1.Clear();
    }
}

void CMangaEngine::RevertLayerMipmap() {
    for (int i = 0; i < layers.count(); ++i) layers[i]->OnUpdate();
}

void CMangaEngine::InitCutState() {
    for (int i = 0; i < layers.count(); ++i) {
        const CMangaLayer* layer = layers[i];
        if (!layer->TypeVector()) continue;
        // The layer is const here, but its objects are reached through pointers and can still be
        // changed.
        for (int j = 0; j < layer->vectors.count(); ++j) layer->vectors[j]->m_prop.m_cut = false;
    }
}

namespace {

// A preview as the page counts it: width x 4 x height in floating point.
uint64_t PreviewBytes(const CImage32& image) {
    // The 4.0 moves the product out of int before it can overflow: 32760 x 4 x 32760 is
    // 4292870400, beyond a 32-bit int.
    return uint64_t(image.width * 4.0 * image.height);
}

} // namespace

// Tiled images count by their allocated tiles, so a large empty page adds little, whereas the
// previews count in full.
uint64_t CMangaEngine::Size() const {
    uint64_t bytes = density.Size() + PreviewBytes(previewImage) + PreviewBytes(previewPage);
    bytes += AllocatedTileBytes(copy32) + AllocatedTileBytes(copy8) + AllocatedTileBytes(copy1);
    bytes += AllocatedTileBytes(pickCache);
    for (int i = 0; i < layers.count(); ++i) bytes += layers[i]->Size();
    for (int i = 0; i < selects.count(); ++i) bytes += selects[i]->Size();
    return bytes + mergedPart->Size();
}

} // namespace kiln

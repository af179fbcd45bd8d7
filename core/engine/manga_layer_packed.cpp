#include "core/engine/manga_layer_packed.h"

#include <new>

namespace kiln {

namespace {

// A packer of the given mode holding the image's allocated cells (the count 0 alone for an
// empty image); null when memory runs out.
template <class Tile> std::unique_ptr<CTilePacker<Tile>> PackAllocated(const Tile& image, int64_t mode) {
    std::unique_ptr<CTilePacker<Tile>> packer(new (std::nothrow) CTilePacker<Tile>(mode));
    const NRECT rect = image.AllocatedRect();
    if (!packer || !packer->Inflate(image, &rect)) return nullptr;
    return packer;
}

template <class Tile> bool Unpack(const std::unique_ptr<CTilePacker<Tile>>& packer, Tile& image) {
    return packer && packer->Deflate(image);
}

} // namespace

void CMangaLayerPacked::Clear() {
    m_layer.reset();
    m_packed32.reset();
    m_packed8.reset();
    m_packed1.reset();
    m_overlay.reset();
    m_width = m_height = 0;
}

bool CMangaLayerPacked::Inflate(const CMangaLayer* layer, CMangaCore* core) {
    Clear();
    if (!layer) return true;
    std::unique_ptr<CMangaLayer> copy(new (std::nothrow) CMangaLayer());
    if (!copy) return false;
    copy->CopyProp(layer, core);
    bool packed = true;
    switch (layer->type) {
    case Layer1bpp:
        packed = (m_packed1 = PackAllocated(layer->img1, m_packMode)) != nullptr;
        break;
    case Layer8bpp:
        // CopyProp has given the copy the layer's screen tone.
        packed = (m_packed8 = PackAllocated(layer->img8, m_packMode)) != nullptr;
        break;
    case Layer32bpp:
    case LayerText:
        packed = (m_packed32 = PackAllocated(layer->img32, m_packMode)) != nullptr;
        copy->text.Copy(layer->text);
        break;
    default:
        // 64-bit, vector and folder layers carry no packed pixels; objects travel in the copy.
        break;
    }
    if (packed && layer->materials.Exists()) {
        m_overlay.reset(new (std::nothrow) CMangaLayerOverlay());
        if (m_overlay) m_overlay->Copy(layer->materials);
        packed = m_overlay != nullptr;
    }
    if (!packed) {
        Clear();
        return false;
    }
    m_layer = std::move(copy);
    m_width = layer->Width();
    m_height = layer->Height();
    return true;
}

bool CMangaLayerPacked::Deflate(CMangaLayer* layer, CMangaCore* core) const {
    if (!m_layer || !layer) return false;
    layer->CopyProp(m_layer.get(), core);
    // CopyProp only replaces the objects of a vector layer; a layer that was turned into one
    // after the snapshot would keep them, unseen but held.
    if (!layer->TypeVector()) layer->vectors.clear();
    layer->Initialize(m_width, m_height);
    bool restored = true;
    switch (layer->type) {
    case Layer1bpp:
        restored = Unpack(m_packed1, layer->img1);
        break;
    case Layer8bpp:
        restored = Unpack(m_packed8, layer->img8);
        break;
    case Layer32bpp:
    case LayerText:
        restored = Unpack(m_packed32, layer->img32);
        layer->text.Copy(m_layer->text);
        break;
    default:
        break;
    }
    // Vector layers re-render their restored objects here too.
    layer->OnUpdate();
    if (m_overlay)
        layer->materials.Copy(*m_overlay);
    else
        layer->materials.Clear();
    return restored;
}

uint64_t CMangaLayerPacked::Size() const {
    uint64_t bytes = 0;
    if (m_packed32) bytes += uint64_t(m_packed32->Size());
    if (m_packed8) bytes += uint64_t(m_packed8->Size());
    if (m_packed1) bytes += uint64_t(m_packed1->Size());
    // The detached layer object is counted too: a page of hundreds of layers would otherwise
    // hold megabytes per snapshot that the undo cap never sees.
    if (m_layer) bytes += sizeof(CMangaLayer) + m_layer->Size();
    if (m_overlay) bytes += m_overlay->Size();
    return bytes;
}

} // namespace kiln

#include "core/engine/manga_layer_packed.h"

#include "core/engine/tile_count.h"
#include "core/image/image_malloc.h"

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
    m_width = m_height = m_compositeWidth = m_compositeHeight = 0;
}

bool CMangaLayerPacked::Inflate(const CMangaLayer* layer, CMangaCore* core) {
    Clear();
    if (!layer) return true;
    std::unique_ptr<CMangaLayer> copy(new (std::nothrow) CMangaLayer());
    if (!copy) return false;
    // The copies of objects and materials drop a picture they cannot make without saying so.
    const CAllocationWatch watch;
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
        if (m_overlay) {
            // The materials alone: their composite is drawn again when they come back, and a
            // page-sized composite held in every snapshot would cost more than the materials.
            m_overlay->Copy(layer->materials);
            m_overlay->Resize(0, 0);
            m_compositeWidth = layer->materials.composite.Width();
            m_compositeHeight = layer->materials.composite.Height();
        }
        packed = m_overlay != nullptr;
    }
    if (!packed || watch.Failed()) {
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
    if (m_overlay) {
        layer->materials.Copy(*m_overlay);
        layer->materials.Resize(m_compositeWidth, m_compositeHeight);
        layer->materials.Update();
    } else
        layer->materials.Clear();
    return restored;
}

std::unique_ptr<CMangaLayer> CMangaLayerPacked::Build(CMangaCore* core) const {
    std::unique_ptr<CMangaLayer> layer(new (std::nothrow) CMangaLayer());
    if (!layer || !m_layer) return nullptr;
    const CAllocationWatch watch;
    layer->page = core;
    if (!Deflate(layer.get(), core) || watch.Failed()) return nullptr;
    return layer;
}

namespace {

// The cell tables of every tiled image a layer keeps, sized or not: small for one image, but a
// layer holds dozens of them, and a snapshot of a page one layer copy per layer.
uint64_t CellTablesOf(const CMangaLayer& layer) {
    uint64_t bytes = CellTableBytes(layer.img1) + CellTableBytes(layer.img8) + CellTableBytes(layer.img32);
    bytes += CellTableBytes(layer.img64) + CellTableBytes(layer.wcEdge) + CellTableBytes(layer.wcWork);
    bytes += CellTableBytes(layer.wcImage) + MipmapTableBytes(layer.mip1) + MipmapTableBytes(layer.mip8);
    return bytes + MipmapTableBytes(layer.mip32) + MipmapTableBytes(layer.wcMip);
}

} // namespace

uint64_t CMangaLayerPacked::Size() const {
    uint64_t bytes = 0;
    if (m_packed32) bytes += uint64_t(m_packed32->Size());
    if (m_packed8) bytes += uint64_t(m_packed8->Size());
    if (m_packed1) bytes += uint64_t(m_packed1->Size());
    // The detached layer object is counted too: a page of hundreds of layers would otherwise
    // hold megabytes per snapshot that the undo cap never sees.
    if (m_layer) bytes += sizeof(CMangaLayer) + m_layer->Size() + CellTablesOf(*m_layer);
    if (m_overlay) bytes += m_overlay->Size();
    return bytes;
}

} // namespace kiln

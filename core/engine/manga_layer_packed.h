#pragma once
// A snapshot of one layer for the undo history: everything but its pixels as a detached copy of
// the layer object, its pixels as one packed tile stream, and a copy of its materials. Inflate
// takes the snapshot, Deflate puts it back into a layer (any number of times); pixels are never
// held unpacked.
#include "core/engine/manga_layer.h"
#include "core/engine/tile_packer.h"

#include <cstdint>
#include <memory>

namespace kiln {

class CMangaCore;

class CMangaLayerPacked {
public:
    CMangaLayerPacked() = default;
    CMangaLayerPacked(const CMangaLayerPacked&) = delete;
    CMangaLayerPacked& operator=(const CMangaLayerPacked&) = delete;

    void Clear();
    // Snapshot of layer; the detached copy belongs to core. A null layer leaves the snapshot
    // empty (it then restores nothing). False, keeping nothing, when memory runs out.
    bool Inflate(const CMangaLayer* layer, CMangaCore* core);
    // Gives layer back everything the snapshot holds: type, properties, ids, objects, text,
    // pixels at the snapshot size, and materials. False when the snapshot is empty or its
    // pixels cannot be restored.
    bool Deflate(CMangaLayer* layer, CMangaCore* core) const;
    // A new layer of core made from the snapshot, for a restore that must change nothing unless
    // it is whole; null when the snapshot is empty or memory runs out on the way.
    std::unique_ptr<CMangaLayer> Build(CMangaCore* core) const;
    bool Taken() const { return m_layer != nullptr; }
    // Bytes held: the packed streams, the detached layer (the object and its tiles, its objects'
    // pictures included) and the materials.
    uint64_t Size() const;

    std::unique_ptr<CMangaLayer> m_layer;
    int64_t m_packMode = TilePackSnappy;
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<CTilePacker32> m_packed32;
    std::unique_ptr<CTilePacker8> m_packed8;
    std::unique_ptr<CTilePacker1> m_packed1;
    // The materials without their composite, and the composite's size to draw it at again.
    std::unique_ptr<CMangaLayerOverlay> m_overlay;
    int m_compositeWidth = 0;
    int m_compositeHeight = 0;
};

} // namespace kiln

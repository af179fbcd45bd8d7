/*
 * Counts one layer's memory in two ways. Size adds up bytes over the 1-, 8- and 32-bit stores,
 * levels and buffers whatever the layer's type; SizeView gives KiB for the type's own store, its
 * levels and the materials.
 */
#include "core/engine/manga_layer.h"
#include "core/engine/tile_count.h"

namespace kiln {

namespace {

// A plain 32-bit buffer as the layer counts it: width x 4 x height, in floating point.
uint64_t BufferBytes(const CImage32& image) {
    // The 4.0 makes the product a double: 30000 x 4 x 30000 is 3.6 billion, more than a 32-bit int
    // holds.
    return uint64_t(image.width * 4.0 * image.height);
}

} // namespace

uint64_t CMangaLayer::Size() const {
    uint64_t bytes = AllocatedTileBytes(img1) + AllocatedTileBytes(img8) + AllocatedTileBytes(img32);
    bytes += MipmapTileBytes(mip1) + MipmapTileBytes(mip8) + MipmapTileBytes(mip32);
    bytes += BufferBytes(vectorCache);
    for (int i = 0; i < vectors.count(); ++i) bytes += vectors[i]->Size();
    for (int slot = 0; slot < kSlots; ++slot)
        bytes += BufferBytes(folderBuf[slot]) + BufferBytes(clipBuf[slot]);
    if (materials.Exists()) bytes += materials.Size();
    bytes += AllocatedTileBytes(wcEdge) + AllocatedTileBytes(wcWork) + AllocatedTileBytes(wcImage);
    bytes += MipmapTileBytes(wcMip);
    return bytes;
}

int64_t CMangaLayer::SizeView() const {
    int64_t kib = 0;
    switch (type) {
    case Layer32bpp:
        // A 128 x 128 tile takes 128 x 128 x 4 bytes = 64 KiB here, 16 KiB at 8 bits and 2 KiB at
        // 1 bit.
        kib = int64_t(AllocatedTileCount(img32)) * 64 + int64_t(MipmapTileBytes(mip32) / 1024);
        break;
    case Layer8bpp:
        kib = int64_t(AllocatedTileCount(img8)) * 16 + int64_t(MipmapTileBytes(mip8) / 1024);
        break;
    case Layer1bpp:
        kib = int64_t(AllocatedTileCount(img1)) * 2 + int64_t(MipmapTileBytes(mip1) / 1024);
        break;
    default:
        break;
    }
    if (materials.Exists()) kib += int64_t(materials.Size() / 1024);
    return kib;
}

} // namespace kiln
